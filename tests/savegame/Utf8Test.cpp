// The program's one UTF-8 decoder: the well-formed sequences it takes and
// the bytes it leaves, and the way back from Latin-1.
#include "savegame/Utf8.h"
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dravik::test {
namespace {

struct DecodeCase {
    const char* what;
    std::string text;
    std::optional<char32_t> code;  // of the first sequence; nullopt: none starts there
    std::size_t length;            // its bytes
};

TEST(Utf8Test, DecodesOnlyWellFormedSequences) {
    const DecodeCase cases[] = {
        {"ASCII", "A", U'A', 1},
        {"a zero byte", std::string(1, '\0'), U'\0', 1},
        {"two bytes", "\xc3\xa9x", U'\u00e9', 2},
        {"three bytes", "\xe2\x82\xac", U'\u20ac', 3},
        {"four bytes", "\xf0\x9f\x98\x80", U'\U0001F600', 4},
        {"the last character", "\xf4\x8f\xbf\xbf", U'\U0010FFFF', 4},
        {"a lone continuation byte", "\x80", std::nullopt, 0},
        {"a Latin-1 byte", "\xe9t", std::nullopt, 0},
        {"overlong, two bytes", "\xc0\xaf", std::nullopt, 0},
        {"overlong, three bytes", "\xe0\x80\xaf", std::nullopt, 0},
        {"a surrogate", "\xed\xa0\x80", std::nullopt, 0},
        {"above U+10FFFF", "\xf4\x90\x80\x80", std::nullopt, 0},
        {"cut short", "\xe2\x82", std::nullopt, 0},
        {"a missing continuation", "\xe2\x28\xa1", std::nullopt, 0},
    };
    // DecodeUtf8 moves the position only past a sequence it accepts, so the refused rows expect it
    // to stay at 0, which is their length. In the "two bytes" row the trailing x must stay unread:
    // the position ends at 2, not 3.
    for (const DecodeCase& c : cases) {
        std::size_t at = 0;
        EXPECT_EQ(DecodeUtf8(c.text, at), c.code) << c.what;
        EXPECT_EQ(at, c.length) << c.what;
    }
}

TEST(Utf8Test, Latin1BecomesTheSameCharactersInUtf8) {
    std::string latin1;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. It starts at 1; the zero byte has its own row in the table above.
    for (int byte = 1; byte < 256; ++byte) {
        latin1 += static_cast<char>(byte);
    }
    const std::string text = Latin1ToUtf8(latin1);
    // The position carries over from one decode to the next. Bytes 1 to 127 take one byte each and
    // 128 to 255 take two, so it ends at 127 + 256 = 383, the whole text.
    std::size_t at = 0;
    for (int byte = 1; byte < 256; ++byte) {
        EXPECT_EQ(DecodeUtf8(text, at), std::optional<char32_t>(char32_t(byte))) << byte;
    }
    EXPECT_EQ(at, text.size());
    std::string emoji;
    AppendUtf8(emoji, U'\U0001F600');
    EXPECT_EQ(emoji, "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace dravik::test
