// How much memory Load asks for. This program replaces the global array
// operator new to note the size of every buffer the document obtains.
#include "savegame/Messages.h"
#include "tests/builder/AlignedMemory.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

std::size_t g_largest = 0;

}  // namespace

void* operator new[](std::size_t size) {
    g_largest = std::max(g_largest, size);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// Large buffers are obtained aligned to a huge page where the system has
// them: those are counted too.
void* operator new[](std::size_t size, std::align_val_t align) {
    g_largest = std::max(g_largest, size);
    return dravik::test::AllocateAligned(size, std::size_t(align));
}
void operator delete[](void* p, std::align_val_t) noexcept {
    dravik::test::FreeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    dravik::test::FreeAligned(p);
}

namespace dravik::test {
namespace {

using Allocation = SavegameTest;

// A stream of a few hundred bytes cannot inflate to 2 GiB: the world data
// gets room for what the stream could produce at most, not for D.
TEST_F(Allocation, AHugeDIsCappedByWhatTheStreamCouldProduce) {
    WorldBlock block;
    block.data = BuildWorldData(SampleCharacter("Ann"));
    block.declaredLength = 0x7FFFFFFF;
    const Bytes file = SavegameBuilder().Raw("FTSAVE").Section(block).Noise(50).Build();
    Write(file);
    auto document = Document();
    g_largest = 0;
    ASSERT_EQ(document->Load(path.c_str()), 1);
    EXPECT_LE(g_largest, 1032 * file.size() + 64 * 1024 + 15);
    EXPECT_STREQ(document->GetName(), "Ann");
}

// A sane D keeps its D + 15 bytes: room for a name 15 characters longer
// plus whatever the stream announced beyond what it holds.
TEST_F(Allocation, ASaneDGetsDPlusFifteenBytes) {
    WorldBlock block;
    block.data = BuildWorldData(SampleCharacter("Ann"));
    const auto d = std::int32_t(block.data.size()) + 100000;
    block.declaredLength = d;
    Write(SavegameBuilder().Raw("FTSAVE").Section(block).Build());
    auto document = Document();
    g_largest = 0;
    ASSERT_EQ(document->Load(path.c_str()), 1);
    EXPECT_EQ(g_largest, std::size_t(d) + 15);
    document->SetName(std::string(3 + 15 + 100000, 'n').c_str());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(std::string(document->GetName()), std::string(63, 'n'));
}

// A world of several MiB takes the path for large buffers: its D + 15 bytes
// are seen like any other, and a load, a save and a load again keep every
// byte of it (the sanitizer build runs this too).
TEST_F(Allocation, AWorldOfSeveralMebibytesIsHeldWholeThroughLoadAndSave) {
    RecordSpec record = SampleCharacter("Ann");
    record.fillerBefore = std::size_t(3) << 20;
    WorldBlock block;
    block.data = BuildWorldData(record);
    Write(SavegameBuilder().Raw("FTSAVE").Section(block).Build());
    auto document = Document();
    g_largest = 0;
    ASSERT_EQ(document->Load(path.c_str()), 1);
    EXPECT_EQ(g_largest, block.data.size() + 15);
    ASSERT_TRUE(document->SetName("Bartholomew"));
    ASSERT_EQ(document->Save().outcome, SaveOutcome::Saved);

    record.name = "Bartholomew";
    EXPECT_EQ(WorldOf(OnDisk()), BuildWorldData(record));
    auto again = Document();
    ASSERT_EQ(again->Load(path.c_str()), 1);
    EXPECT_STREQ(again->GetName(), "Bartholomew");
}

}  // namespace
}  // namespace dravik::test
