/*
 * Puts savegame bytes on disk, loads them into a document, saves through a file layer whose faults
 * a test arms, and works out the bytes a save has to leave. Expected files come from AsSaved,
 * which recompresses a builder-made file through Deflated, so a comparison does not depend on how
 * the builder compressed its stream. Documents report into the fixture's message list, which the
 * helpers clear beforehand and then check against the outcome.
 */
#include "tests/savegame/SavegameTestSupport.h"

#include "tests/savegame/FaultyFileLayer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <zlib.h>

#ifndef _WIN32
#include <sys/wait.h>

#include <unistd.h>
#endif

namespace dravik::test {

#ifndef _WIN32
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // _exit ends the child without flushing inherited stdio buffers or running exit handlers, so
    // pending test output is not written twice. Only the low 8 bits of the body's result reach the
    // parent: 256 arrives as 0.
    if (pid == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}
#endif

std::unique_ptr<CCharacterSave> SavegameTest::Document(std::shared_ptr<IFileLayer> files) {
    auto report = [this](const std::string& message) { messages.push_back(message); };
    return files ? std::make_unique<CCharacterSave>(report, std::move(files))
                 : std::make_unique<CCharacterSave>(report);
}

std::unique_ptr<CCharacterSave> SavegameTest::Loaded(const Bytes& bytes,
                                                     std::shared_ptr<IFileLayer> files) {
    Write(bytes);
    auto document = Document(std::move(files));
    EXPECT_EQ(document->Load(path.c_str()), 1) << (messages.empty() ? "" : messages.back());
    return document;
}

void SavegameTest::ExpectDocumentInStep(CCharacterSave& document, FaultyFileLayer& files) {
    files.Restart();
    messages.clear();
    document.SetName("Carl");
    document.Save();
    // gtest evaluates the streamed operand only on failure, so messages[0] is read only when there
    // is a message.
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(OnDisk(), AsSaved(BuildSavegame(SampleCharacter("Carl"))));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

std::shared_ptr<FaultyFileLayer> FaultedSaveTest::SaveWith(
    const std::function<void(FaultyFileLayer&)>& arm, std::unique_ptr<CCharacterSave>& document) {
    auto files = std::make_shared<FaultyFileLayer>(inner);
    messages.clear();
    document = Loaded(original, files);
    document->SetName(newName.c_str());
    // Restarting after the load and the rename keeps their operations out of the numbering that
    // `arm` relies on.
    files->Restart();
    if (denyTemporaries) {
        files->DenyTemporaries();
    }
    arm(*files);
    result = document->Save();
    EXPECT_EQ(messages, result.message.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{result.message});
    return files;
}

Bytes Deflated(const Bytes& world) {
    const auto codec = NativeCodec();
    Bytes stream(codec->DeflateBound(world.size()));
    const auto length = codec->Deflate(world.data(), world.size(), stream.data(), stream.size());
    if (!length) {
        throw std::runtime_error("deflate failed");
    }
    stream.resize(*length);
    return stream;
}

Bytes AsSaved(const Bytes& file) {
    static const std::string world = "<world>";
    static const std::string saveh = "<saveh>";
    // Both searches take the last match: the final <world>, then the nearest <saveh> before it.
    // The section size fills the 4 bytes ahead of <saveh>, hence the minimum offset of 4.
    const auto at = std::find_end(file.begin(), file.end(), world.begin(), world.end());
    const auto h = std::find_end(file.begin(), at, saveh.begin(), saveh.end());
    if (at == file.end() || h == at || h - file.begin() < 4) {
        throw std::runtime_error("no <saveh> and <world> block");
    }
    const auto w = std::size_t(at - file.begin());
    // Counted from the start of <world>, the inflated size lies at 11 and the stream begins at 19.
    const auto d = std::size_t(LE32At(file, w + 11));
    Bytes data(d);
    uLongf produced = uLongf(d);
    uLong consumed = uLong(file.size() - w - 19);
    // uncompress2 sets `consumed` to the bytes the stream really took, which tells where the tail
    // to be kept begins.
    if (uncompress2(data.data(), &produced, file.data() + w + 19, &consumed) != Z_OK) {
        throw std::runtime_error("the last world stream does not inflate");
    }
    data.resize(produced);
    const Bytes stream = Deflated(data);
    Bytes out(file.begin(), file.begin() + std::ptrdiff_t(w + 19));
    out.insert(out.end(), stream.begin(), stream.end());
    out.insert(out.end(), file.begin() + std::ptrdiff_t(w + 19 + consumed), file.end());
    const auto s = std::size_t(h - file.begin()) - 4;
    // Unsigned arithmetic also handles a stream that shrinks: a size of 5000 with a stream going
    // from 900 to 880 bytes becomes 4980.
    PutLE32At(out, s,
              std::int32_t(std::uint32_t(LE32At(file, s)) + std::uint32_t(stream.size()) -
                           std::uint32_t(consumed)));
    return out;
}

const Bytes& Before() {
    static const Bytes bytes = BuildSavegame(SampleCharacter("Ann"));
    return bytes;
}

const Bytes& After() {
    static const Bytes bytes = AsSaved(BuildSavegame(SampleCharacter("Bartholomew")));
    return bytes;
}

// Both lengths are written as passed and not checked against `name`, so a test can make them
// disagree. "Ann" with 3, 7 and the default item type gives 38 bytes, the name starting at offset
// 22.
Bytes NameRecord(const std::string& name, std::int32_t length, std::int32_t lengthPlusFour,
                 const std::string& itemType) {
    Bytes out;
    const auto put = [&](const std::string& text) {
        out.insert(out.end(), text.begin(), text.end());
    };
    put("customName");
    AppendLE32(out, 0x11223344);
    AppendLE32(out, lengthPlusFour);
    AppendLE32(out, length);
    put(name);
    AppendLE32(out, 0x55667788);
    put(itemType);
    return out;
}

Bytes Tags(const std::string& tag, std::size_t paddingAfter) {
    Bytes out(tag.begin(), tag.end());
    const Bytes padding = Filler(paddingAfter, 99);
    out.insert(out.end(), padding.begin(), padding.end());
    return out;
}

Bytes SavegameAround(const Bytes& world) {
    WorldBlock block;
    block.data = world;
    return SavegameBuilder().Raw("FTSAVE").Noise(50, 11).Section(block).Noise(60, 12).Build();
}

}  // namespace dravik::test
