/*
 * Checks FindForward and FindBackward against plain byte-by-byte scans that serve as the
 * reference. Random buffers go through both versions, which must agree on the offset or on
 * kNotFound. A fixed text then pins down the lower bound of the backward search.
 */
#include "savegame/TagSearch.h"
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace dravik {
namespace {

std::ptrdiff_t PlainForward(const std::vector<std::uint8_t>& data, std::size_t from,
                            const std::string& tag) {
    for (std::size_t at = from; at + tag.size() <= data.size(); ++at) {
        if (std::memcmp(data.data() + at, tag.data(), tag.size()) == 0) {
            return std::ptrdiff_t(at);
        }
    }
    return kNotFound;
}

std::ptrdiff_t PlainBackward(const std::vector<std::uint8_t>& data, std::size_t highest,
                             std::size_t lowest, const std::string& tag) {
    // The index is signed so that with `lowest` 0 the loop can step to -1 and end; an unsigned one
    // would wrap around.
    for (std::ptrdiff_t at = std::ptrdiff_t(highest); at >= std::ptrdiff_t(lowest); --at) {
        // `highest` may lie where the tag no longer fits, even past the end, so the length is
        // tested before memcmp reads.
        if (std::size_t(at) + tag.size() <= data.size() &&
            std::memcmp(data.data() + at, tag.data(), tag.size()) == 0) {
            return at;
        }
    }
    return kNotFound;
}

// Random buffers over the tag's own letters, so matches, near misses and
// overlapping candidates are common; every start offset is tried.
TEST(TagSearch, AgreesWithAPlainScanEverywhere) {
    // The fixed seed gives the same buffers on every run, so a failure can be repeated.
    std::mt19937 random(5);
    const std::string tag = "<wo<w>";
    const std::string letters = "<wo>";
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> data(random() % 40);
        for (auto& byte : data) {
            byte = std::uint8_t(letters[random() % letters.size()]);
        }
        // Going to size + 1 covers starts at and past the end. As `highest`, small values also
        // fall below `lowest`, where nothing may be found.
        for (std::size_t from = 0; from <= data.size() + 1; ++from) {
            ASSERT_EQ(FindForward(data.data(), data.size(), from, tag),
                      PlainForward(data, from, tag));
            for (std::size_t lowest = 0; lowest <= 2; ++lowest) {
                ASSERT_EQ(FindBackward(data.data(), data.size(), from, lowest, tag),
                          PlainBackward(data, from, lowest, tag))
                    << "highest " << from << " lowest " << lowest;
            }
        }
    }
}

TEST(TagSearch, BackwardNeverExaminesBelowLowest) {
    const std::string text = "<world>ab<world>";
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    // The tags start at 0 and 9 in 16 bytes. From 16 down the search meets 9 first; from 8 down to
    // 1 it meets none, and only a `lowest` of 0 admits the tag at 0.
    EXPECT_EQ(FindBackward(data.data(), data.size(), data.size(), 1, "<world>"), 9);
    EXPECT_EQ(FindBackward(data.data(), data.size(), 8, 1, "<world>"), kNotFound);
    EXPECT_EQ(FindBackward(data.data(), data.size(), 8, 0, "<world>"), 0);
}

}  // namespace
}  // namespace dravik
