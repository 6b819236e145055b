// When Save compresses: the document gets a codec that counts the calls
// and can be made to fail.
#include "character/Character.h"
#include "savegame/Messages.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <functional>

namespace dravik::test {
namespace {

// Forwards the work to the native codec, so the compressed bytes stay exactly what that codec
// gives and a saved file can be compared whole. Only Deflate is counted and can be refused;
// Inflate is left alone, so loading is not disturbed by either.
class CountingCodec final : public ICodec {
public:
    std::string_view Name() const override { return m_inner->Name(); }
    Inflation Inflate(const std::uint8_t* input, std::size_t size, std::uint8_t* output,
                      std::size_t room) override {
        return m_inner->Inflate(input, size, output, room);
    }
    std::size_t DeflateBound(std::size_t size) override { return m_inner->DeflateBound(size); }
    std::optional<std::size_t> Deflate(const std::uint8_t* input, std::size_t size,
                                       std::uint8_t* output, std::size_t room) override {
        // Counted before the failure is decided, so a refused compression counts as a call too.
        ++calls;
        // An empty optional is how a failure is reported; the native codec is then not called and
        // the output buffer stays untouched.
        return fail ? std::nullopt : m_inner->Deflate(input, size, output, room);
    }

    int calls = 0;
    bool fail = false;

private:
    std::shared_ptr<ICodec> m_inner = NativeCodec();
};

class Compression : public SavegameTest {
protected:
    // The bytes must be on disk before Load reads them. The document's message callback captures
    // the fixture, so the document must not outlive the test that holds it.
    std::unique_ptr<CCharacterSave> Loaded(const Bytes& bytes) {
        Write(bytes);
        auto document = std::make_unique<CCharacterSave>(
            [this](const std::string& message) { messages.push_back(message); }, NativeFileLayer(),
            codec);
        EXPECT_EQ(document->Load(path.c_str()), 1);
        return document;
    }

    // Shared with the document, so a test can still set fail and read calls after the document has
    // been built around it.
    std::shared_ptr<CountingCodec> codec = std::make_shared<CountingCodec>();
};

TEST_F(Compression, AFailureWritesNothingAndSaysSo) {
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")));
    const Bytes before = OnDisk();
    document->SetName("Bob");
    codec->fail = true;
    document->Save();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(msg::kCompressFailed)});
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    // No new edit is made before this save: that the file then holds "Bob" shows that the failed
    // save kept the change pending in the document.
    codec->fail = false;
    document->Save();
    EXPECT_EQ(OnDisk(), AsSaved(BuildSavegame(SampleCharacter("Bob"))));
}

// OK after four pages saves four times; only a change to the world data
// since the last compression makes the next save compress again.
TEST_F(Compression, OnlyAChangedWorldIsCompressedAgain) {
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")));
    // The steps run in order on one document, and calls is the running total, not the count of one
    // step: the new name takes it from 1 to 2, and the unchanged save after it leaves it at 2.
    const struct {
        const char* what;
        std::function<void(CCharacterSave&)> edit;
        int calls;
        const char* name;
    } steps[] = {
        {"first save", [](CCharacterSave&) {}, 1, "Ann"},
        {"nothing changed", [](CCharacterSave&) {}, 1, "Ann"},
        {"the same name", [](CCharacterSave& d) { d.SetName("Ann"); }, 1, "Ann"},
        {"a kill count kept",
         [](CCharacterSave& d) { Character(d).SetKills(0, Character(d).GetKills(0)); }, 1, "Ann"},
        {"a new name", [](CCharacterSave& d) { d.SetName("Bea"); }, 2, "Bea"},
        {"nothing changed again", [](CCharacterSave&) {}, 2, "Bea"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(*document);
        document->Save();
        // The total of 1 after the first step, which edits nothing, shows both that loading
        // compresses nothing and that the first save after a load does.
        EXPECT_EQ(codec->calls, step.calls);
        EXPECT_EQ(OnDisk(), AsSaved(BuildSavegame(SampleCharacter(step.name))));
    }
    // One more than the present count, so the value is sure to differ, unlike the step above that
    // writes back the same count. The total goes from 2 to 3.
    const std::int32_t kills = Character(*document).GetKills(0) + 1;
    Character(*document).SetKills(0, kills);
    document->Save();
    EXPECT_EQ(codec->calls, 3);
    RecordSpec expected = SampleCharacter("Bea");
    expected.kills[0] = kills;
    EXPECT_EQ(OnDisk(), AsSaved(BuildSavegame(expected)));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace dravik::test
