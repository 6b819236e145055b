// Another program (the game) writes the savegame while Dravik saves it, or
// between Dravik's load and save without changing its stamp. Its version is
// never overwritten, and the message says what is on disk.
#include "savegame/Messages.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dravik::test {
namespace {

namespace fs = std::filesystem;
using Fault = FaultyFileLayer::Fault;

// Writes `bytes` as the file's whole contents in the same file, as the game
// saves over a savegame. On POSIX it is another process.
void WriteAsAnotherProgram(const std::string& path, const Bytes& bytes) {
#ifdef _WIN32
    std::ofstream file(Utf8Path(path), std::ios::out | std::ios::trunc | std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
#else
    const int status = InChild([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        const bool whole =
            fd >= 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
        return whole && ::fsync(fd) == 0 && ::close(fd) == 0 ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
#endif
}

// A version of `original` of the same size whose middle bytes differ from
// both `original` and `ours`: what the game might write.
Bytes TheirVersion(const Bytes& original, const Bytes& ours) {
    Bytes theirs = original;
    for (std::size_t i = original.size() / 3; i < original.size() / 3 + 64; ++i) {
        std::uint8_t b = std::uint8_t(original[i] ^ 0x5A);
        if (i < ours.size() && b == ours[i]) {
            b = std::uint8_t(original[i] ^ 0xA5);
        }
        theirs[i] = b;
    }
    return theirs;
}

// The number of the `nth` operation called `name` in `log`, counting from 1.
int OperationNumber(const std::vector<std::string>& log, const std::string& name, int nth = 1) {
    for (std::size_t k = 0; k < log.size(); ++k) {
        if (log[k] == name && --nth == 0) {
            return int(k) + 1;
        }
    }
    ADD_FAILURE() << "no " << name << " in the log";
    return 0;
}

// The moment, during a save that writes over the savegame, at which the
// other program writes.
enum class Moment {
    AfterTheWrite,  // after Dravik's bytes went in, before the flush
    AtTheFlush,     // the same, and the flush then fails: the old bytes would go back
    BeforeTheCut,   // after the flush, as Dravik reads its bytes back to cut the file
    DuringTheCut,   // after that look, as Dravik cuts the file to its new length
};

struct InPlaceCase {
    const char* label;
    Moment moment;
    const char* before;  // the name loaded, then a longer or shorter one saved
    const char* after;
};

class AnotherWriterInPlace : public SavegameTest,
                             public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(AnotherWriterInPlace, ItsVersionIsKept) {
    const InPlaceCase& c = GetParam();
    const Bytes original = BuildSavegame(SampleCharacter(c.before));
    const Bytes ours = AsSaved(BuildSavegame(SampleCharacter(c.after)));
    const Bytes theirs = TheirVersion(original, ours);

    // A rehearsal numbers the operations of the save.
    auto files = std::make_shared<FaultyFileLayer>();
    auto document = Loaded(original, files);
    document->SetName(c.after);
    files->Restart();
    files->DenyTemporaries();
    ASSERT_TRUE(document->Save().Saved());
    const std::vector<std::string> log = files->Log();
    const int write = OperationNumber(log, "WriteAt");
    const int flush = int(std::find(log.begin() + write, log.end(), "Sync") - log.begin()) + 1;
    const int look = int(std::find(log.begin() + flush, log.end(), "ReadAt") - log.begin()) + 1;

    files = std::make_shared<FaultyFileLayer>();
    document = Loaded(original, files);
    document->SetName(c.after);
    files->Restart();
    files->DenyTemporaries();
    const auto otherWrites = [&] { WriteAsAnotherProgram(path, theirs); };
    switch (c.moment) {
        case Moment::AfterTheWrite:
            files->Before(flush, otherWrites);
            break;
        case Moment::AtTheFlush:
            files->Before(flush, otherWrites);
            files->FailOnce(flush);
            break;
        case Moment::BeforeTheCut:
            files->Before(look, otherWrites);
            break;
        case Moment::DuringTheCut:
            files->Before(OperationNumber(log, "SetLength"), otherWrites);
            break;
    }
    messages.clear();
    const SaveResult result = document->Save();

    if (c.moment == Moment::DuringTheCut) {
        // Past the last look nothing can stop the cut; the message says so.
        EXPECT_EQ(result.outcome, SaveOutcome::MayBeDamaged);
        EXPECT_EQ(result.message, msg::OtherVersionCut(path));
        EXPECT_EQ(OnDisk(), Bytes(theirs.begin(), theirs.begin() + std::ptrdiff_t(ours.size())));
        return;
    }
    EXPECT_EQ(result.outcome, SaveOutcome::NotSaved);
    EXPECT_EQ(result.message, msg::OtherVersionKept(path));
    EXPECT_EQ(messages, std::vector<std::string>{msg::OtherVersionKept(path)});
    EXPECT_EQ(OnDisk(), theirs);
    // Saving again does not write over it either.
    files->Restart();
    EXPECT_EQ(document->Save().message, msg::ChangedElsewhere(path));
    EXPECT_EQ(OnDisk(), theirs);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AnotherWriterInPlace,
    ::testing::Values(
        InPlaceCase{"AfterTheWriteLongerName", Moment::AfterTheWrite, "Ann", "Bartholomew"},
        InPlaceCase{"AfterTheWriteShorterName", Moment::AfterTheWrite, "Bartholomew", "Al"},
        InPlaceCase{"AtTheFlush", Moment::AtTheFlush, "Ann", "Bartholomew"},
        InPlaceCase{"BeforeTheCut", Moment::BeforeTheCut, "Bartholomew", "Al"},
        InPlaceCase{"DuringTheCut", Moment::DuringTheCut, "Bartholomew", "Al"}),
    [](const auto& info) { return std::string(info.param.label); });

// A partial write of Dravik's own is still mended: the restore's look at the
// bytes takes a file half old, half new for this save's work.
TEST_F(SavegameTest, AHalfWrittenSavegameOfOursIsStillPutBack) {
    const Bytes original = BuildSavegame(SampleCharacter("Ann"));
    auto files = std::make_shared<FaultyFileLayer>();
    auto document = Loaded(original, files);
    document->SetName("Bartholomew");
    files->Restart();
    files->DenyTemporaries();
    ASSERT_TRUE(document->Save().Saved());
    const int write = OperationNumber(files->Log(), "WriteAt");

    document = Loaded(original, files);
    document->SetName("Bartholomew");
    files->Restart();
    files->DenyTemporaries();
    files->FailOnce(write, Fault::ShortWrite);
    const SaveResult result = document->Save();
    EXPECT_EQ(result.outcome, SaveOutcome::NotSaved);
    EXPECT_TRUE(result.message.ends_with("The file on disk is unchanged.")) << result.message;
    EXPECT_EQ(OnDisk(), original);
}

// The game writes a savegame of the same size within one tick of a coarse
// clock (FAT keeps two seconds): the stamp stays as it was, the bytes do not.
class SameStampOtherBytes : public SavegameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SameStampOtherBytes, NothingIsWritten) {
    const bool inPlace = GetParam();
    const Bytes original = BuildSavegame(SampleCharacter("Ann"));
    const Bytes theirs = TheirVersion(original, original);
    auto files = std::make_shared<FaultyFileLayer>();
    auto document = Loaded(original, files);
    const auto stamped = fs::last_write_time(Utf8Path(path));
    WriteAsAnotherProgram(path, theirs);
    fs::last_write_time(Utf8Path(path), stamped);
    if (inPlace) {
        files->DenyTemporaries();
    }
    document->SetName("Bartholomew");
    const SaveResult result = document->Save();
    EXPECT_EQ(result.outcome, SaveOutcome::NotSaved);
    EXPECT_EQ(result.message, msg::ChangedElsewhere(path));
    EXPECT_EQ(OnDisk(), theirs);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

INSTANTIATE_TEST_SUITE_P(Paths, SameStampOtherBytes, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "InPlace" : "Atomic");
});

}  // namespace
}  // namespace dravik::test
