// When Save compresses. This program links its own zlib `compress` in
// front of the library's, to count the calls and to make one fail.
#include "savegame/Messages.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <functional>
#include <zlib.h>

namespace {

int g_calls = 0;
bool g_fail = false;

}  // namespace

extern "C" int compress(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen) {
    ++g_calls;
    return g_fail ? Z_BUF_ERROR
                  : compress2(dest, destLen, source, sourceLen, Z_DEFAULT_COMPRESSION);
}

namespace dravik::test {
namespace {

class Compression : public SavegameTest {
protected:
    void SetUp() override {
        g_calls = 0;
        g_fail = false;
    }
};

TEST_F(Compression, AFailureWritesNothingAndSaysSo) {
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")));
    const Bytes before = OnDisk();
    document->SetName("Bob");
    g_fail = true;
    document->Save();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(msg::kCompressFailed)});
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    g_fail = false;
    document->Save();
    EXPECT_EQ(OnDisk(), BuildSavegame(SampleCharacter("Bob")));
}

// OK after four pages saves four times; only a change to the world data
// since the last compression makes the next save compress again.
TEST_F(Compression, OnlyAChangedWorldIsCompressedAgain) {
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")));
    const struct {
        const char* what;
        std::function<void(CCharacterSave&)> edit;
        int calls;
        const char* name;
    } steps[] = {
        {"first save", [](CCharacterSave&) {}, 1, "Ann"},
        {"nothing changed", [](CCharacterSave&) {}, 1, "Ann"},
        {"the same name", [](CCharacterSave& d) { d.SetName("Ann"); }, 1, "Ann"},
        {"a kill count kept", [](CCharacterSave& d) { d.SetKills(0, d.GetKills(0)); }, 1, "Ann"},
        {"a new name", [](CCharacterSave& d) { d.SetName("Bea"); }, 2, "Bea"},
        {"nothing changed again", [](CCharacterSave&) {}, 2, "Bea"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(*document);
        document->Save();
        EXPECT_EQ(g_calls, step.calls);
        EXPECT_EQ(OnDisk(), BuildSavegame(SampleCharacter(step.name)));
    }
    const std::int32_t kills = document->GetKills(0) + 1;
    document->SetKills(0, kills);
    document->Save();
    EXPECT_EQ(g_calls, 3);
    RecordSpec expected = SampleCharacter("Bea");
    expected.kills[0] = kills;
    EXPECT_EQ(OnDisk(), BuildSavegame(expected));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace dravik::test
