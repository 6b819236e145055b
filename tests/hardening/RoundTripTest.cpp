// Load then Save with no change, on builder-made savegames of every shape:
// the world data survives byte for byte, everything outside the stream, S
// and the two D fields is unchanged, and S and D describe the new stream.
#include "fuzz/SavegameModel.h"
#include "savegame/CharacterSave.h"
#include "tests/builder/TempDir.h"
#include "tests/hardening/CorpusCases.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace dravik::test {
namespace {

namespace fs = std::filesystem;
using hardening::Inspect;
using hardening::Inspection;

class RoundTrip : public ::testing::TestWithParam<CorpusCase> {
protected:
    TempDir dir;
    std::string path = dir.File("slot.sav");
};

TEST_P(RoundTrip, SavingWithoutAChangeKeepsEverythingButTheStream) {
    const Bytes before = GetParam().file;
    const Inspection in = Inspect(before);
    ASSERT_EQ(in.verdict, hardening::Verdict::Accepted);
    WriteFile(path, before);
    std::vector<std::string> said;
    {
        CCharacterSave doc([&](const std::string& m) { said.push_back(m); });
        ASSERT_EQ(doc.Load(path.c_str()), 1);
        doc.Save();
    }
    EXPECT_TRUE(said.empty()) << said.front();
    const Bytes after = ReadFile(path);

    const std::size_t w = in.w;
    const std::size_t h = in.h;
    const auto c = std::size_t(in.c);
    ASSERT_GE(after.size() + c, before.size() + 1);
    const std::size_t c2 = after.size() + c - before.size();

    // The new stream holds the same world data, and S and D say so.
    std::size_t consumed = 0;
    const auto world =
        hardening::InflateAtMost(after.data() + w + 19, c2, in.world.size(), &consumed);
    ASSERT_TRUE(world.has_value());
    EXPECT_EQ(consumed, c2);
    EXPECT_EQ(*world, in.world);
    EXPECT_EQ(LE32At(after, h - 4), std::int32_t(w + 19 + c2 - h));
    EXPECT_EQ(LE32At(after, w + 11), std::int32_t(in.world.size()));
    EXPECT_EQ(LE32At(after, w + 15), std::int32_t(in.world.size()));

    // Everything else is byte for byte what it was.
    const auto same = [&](std::size_t from, std::size_t to, std::size_t shift) {
        return std::equal(before.begin() + std::ptrdiff_t(from),
                          before.begin() + std::ptrdiff_t(to),
                          after.begin() + std::ptrdiff_t(from + shift));
    };
    EXPECT_TRUE(same(0, h - 4, 0)) << "before S";
    EXPECT_TRUE(same(h, w + 11, 0)) << "between S and D";
    EXPECT_TRUE(same(w + 19 + c, before.size(), c2 - c)) << "behind the stream";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundTrip, ::testing::ValuesIn(SoundShapes()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == '-') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace dravik::test
