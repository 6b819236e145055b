/*
 * Works out from the raw bytes of a savegame what loading it should give: the offsets of the
 * editable data, or the one reason for refusal and its exact message. Inspect drives the work: it
 * searches for a world block from the end of the file, inflates each candidate with InflateAtMost,
 * and keeps the first whose contents LocateNaive can map. It then checks the mapped places and the
 * section size, and stores a verdict. ExpectedMessage turns that Inspection into text. The
 * searches are plain byte-by-byte scans, and offsets are signed 64-bit so that -1 can mean "not
 * found".
 */
#include "fuzz/SavegameModel.h"

#include "savegame/Messages.h"
#include "tests/builder/SavegameBuilder.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <zlib.h>

namespace dravik::hardening {
namespace {

// Length of each of the two attribute blocks, used only to check that they fit in the world data.
constexpr std::int64_t kBlockSize = 708;
constexpr std::int64_t kKillTableSize = 176;

bool TagAt(const std::uint8_t* data, std::size_t size, std::size_t at, std::string_view tag) {
    // Testing `at` first keeps the subtraction from wrapping when the offset lies past the end.
    return at <= size && size - at >= tag.size() &&
           std::memcmp(data + at, tag.data(), tag.size()) == 0;
}

bool TagAt(const Bytes& bytes, std::size_t at, std::string_view tag) {
    return TagAt(bytes.data(), bytes.size(), at, tag);
}

// The first offset >= `from` holding `tag`, one byte at a time, or -1.
std::int64_t Forward(const Bytes& bytes, std::size_t from, std::string_view tag) {
    for (std::size_t at = from; at + tag.size() <= bytes.size(); ++at) {
        if (TagAt(bytes, at, tag)) {
            return std::int64_t(at);
        }
    }
    return -1;
}

// The highest offset in [1, highest] holding `tag`, or -1.
std::int64_t Backward(const Bytes& bytes, std::int64_t highest, std::string_view tag) {
    for (std::int64_t at = highest; at >= 1; --at) {
        if (TagAt(bytes, std::size_t(at), tag)) {
            return at;
        }
    }
    return -1;
}

// Also refuses a negative start, which LocateNaive can produce for the kill table.
bool Inside(std::int64_t at, std::int64_t length, std::size_t size) {
    return at >= 0 && at + length <= std::int64_t(size);
}

}  // namespace

// Inflates one zlib stream of at most `most` bytes. Gives nothing if the stream is damaged, cut
// short or longer than that; a shorter one is fine. `consumed` is written only on success, so
// bytes after the stream can be told apart from it.
std::optional<Bytes> InflateAtMost(const std::uint8_t* input, std::size_t size, std::size_t most,
                                   std::size_t* consumed) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        return std::nullopt;
    }
    zs.next_in = const_cast<Bytef*>(input);
    zs.avail_in = uInt(std::min<std::size_t>(size, 0xFFFFFFFFu));
    Bytes out;
    std::optional<Bytes> result;
    for (;;) {
        const std::size_t total = zs.total_out;
        // One byte more than allowed, so a stream that needs it shows. The
        // room doubles from 4 KiB: most worlds here are small, and zeroing
        // 64 KiB for each of them cost the fuzzer a tenth of its time.
        const std::size_t room = std::min<std::size_t>(
            most - std::min(most, total) + 1, std::clamp<std::size_t>(total, 4096, 1 << 20));
        // Growing may move the buffer, so next_out is set again on every round. With `most` 5000
        // the rounds offer 4096 and then 905 bytes, 5001 in all; filling the last one proves the
        // stream too long.
        out.resize(total + room);
        zs.next_out = out.data() + total;
        zs.avail_out = uInt(room);
        const int status = inflate(&zs, Z_NO_FLUSH);
        if (zs.total_out > most) {
            break;
        }
        if (status == Z_STREAM_END) {
            out.resize(zs.total_out);
            if (consumed) {
                *consumed = zs.total_in;
            }
            result = std::move(out);
            break;
        }
        // Used-up input alone is no failure: while the output is full, zlib may still hold bytes
        // to deliver, so another round follows.
        if ((status != Z_OK && status != Z_BUF_ERROR) || (zs.avail_in == 0 && zs.avail_out > 0)) {
            break;  // damaged, or the input ended before the stream did
        }
    }
    inflateEnd(&zs);
    return result;
}

std::optional<Places> LocateNaive(const Bytes& world) {
    std::int64_t n = -1;
    // A "customName" that fails the checks below is passed over, and the search resumes one byte
    // after it.
    for (std::size_t from = 0;; from = std::size_t(n) + 1) {
        n = Forward(world, from, "customName");
        if (n < 0) {
            return std::nullopt;
        }
        if (!Inside(n + 18, 4, world.size())) {
            continue;
        }
        const std::int32_t length = test::LE32At(world, std::size_t(n) + 18);
        // The text starts at n + 22 and "Item Type" must follow 4 bytes after its end: for n = 100
        // and length 5, at 131. A negative length has to be ruled out before the cast to an
        // unsigned type.
        if (length >= 0 && TagAt(world, std::size_t(n) + 26 + std::size_t(length), "Item Type")) {
            break;
        }
    }
    // Each tag is searched for only after the one before it, so their order matters; a -1 carries
    // through to k.
    const std::int64_t a1 = Forward(world, std::size_t(n), "<attribs>");
    const std::int64_t a2 = a1 < 0 ? -1 : Forward(world, std::size_t(a1) + 1, "<attribs>");
    const std::int64_t p = a2 < 0 ? -1 : Forward(world, std::size_t(a2) + 1, "hitPoints");
    const std::int64_t k = p < 0 ? -1 : Forward(world, std::size_t(p) + 1, "<combatMessage>");
    if (k < 0) {
        return std::nullopt;
    }
    // These are computed offsets, not yet checked against the world's size. The kill table is
    // measured back from "<combatMessage>", so its start is negative if k is below 176.
    return Places{n, n + 22, a1 + 12, a2 + 12, p + 17, k - kKillTableSize};
}

// Fields are filled in as far as the checks get, so a refused file may leave later ones such as
// `s` and `c` at their defaults.
Inspection Inspect(const Bytes& file) {
    Inspection in;
    const auto size = std::int64_t(file.size());
    std::int64_t w = size - 7;
    bool negativeSeen = false;
    std::size_t negativeW = 0;
    std::int32_t negativeD = 0;
    for (; (w = Backward(file, w, "<world>")) >= 1; --w) {
        if (w + 15 > size) {
            continue;
        }
        in.w = std::size_t(w);
        in.d = test::LE32At(file, std::size_t(w) + 11);
        if (in.d < 0) {
            // Only the negative length nearest the end of the file is remembered, and it matters
            // only if no other candidate works out.
            if (!negativeSeen) {
                negativeSeen = true;
                negativeW = in.w;
                negativeD = in.d;
            }
            continue;
        }
        if (w + 19 >= size) {
            continue;
        }
        // The announced length is an upper limit here, not an exact size. A length of 0 can at
        // best give an empty world, which is skipped too.
        auto world =
            InflateAtMost(file.data() + w + 19, std::size_t(size - w - 19), std::size_t(in.d));
        if (!world || world->empty()) {
            continue;
        }
        if (const auto places = LocateNaive(*world)) {
            in.world = std::move(*world);
            in.places = *places;
            break;
        }
    }
    if (w < 1) {
        // Rejected candidates have overwritten `w` and `d`, so both are put back to the remembered
        // values, or to 0.
        in.verdict = negativeSeen ? Verdict::NegativeLength : Verdict::NotFound;
        in.w = negativeW;
        in.d = negativeD;
        return in;
    }
    const Places& at = in.places;
    const std::size_t ws = in.world.size();
    // The order of these checks decides which message a file with several faults gets.
    if (!Inside(at.bonus, kBlockSize, ws)) {
        in.verdict = Verdict::BonusOutside;
    } else if (!Inside(at.base, kBlockSize, ws)) {
        in.verdict = Verdict::BaseOutside;
    } else if (!Inside(at.hitPoints, 4, ws)) {
        in.verdict = Verdict::HitPointsOutside;
    } else if (!Inside(at.killTable, kKillTableSize, ws)) {
        in.verdict = Verdict::KillTableOutside;
    } else {
        // Searching down from w - 1 finds the nearest "<saveh>" ahead of the chosen world block.
        const std::int64_t h = Backward(file, std::min(w - 1, size - 7), "<saveh>");
        if (h < 0) {
            in.verdict = Verdict::NoSaveh;
            return in;
        }
        in.h = std::size_t(h);
        // The size is read from the 4 bytes in front of the tag, so they must exist.
        if (h < 4) {
            in.verdict = Verdict::SavehTooClose;
            return in;
        }
        in.s = test::LE32At(file, std::size_t(h) - 4);
        // The section runs for `s` bytes from `h`, and the stream starts at w + 19; `c` is what
        // remains for the stream. With h = 40, s = 579 and w = 100 that is 500. Exactly reaching
        // the end of the file is still accepted.
        in.c = std::int64_t(in.s) + h - w - 19;
        in.verdict = in.c < 0               ? Verdict::SectionEndsEarly
                     : in.c > size - w - 19 ? Verdict::SectionPastEnd
                                            : Verdict::Accepted;
    }
    return in;
}

// Gives an empty string for an accepted file. `path` appears only in the messages built by
// CannotEdit.
std::string ExpectedMessage(const Inspection& in, const std::string& path) {
    const auto outside = [&](const char* part) {
        return msg::CannotEdit(path,
                               std::string(part) + " of the character lies outside the world data");
    };
    switch (in.verdict) {
        case Verdict::Accepted:
            return {};
        case Verdict::NotFound:
            return std::string(msg::kCharacterNotFound);
        case Verdict::NoSaveh:
            return std::string(msg::kSavehNotFound);
        case Verdict::NegativeLength:
            return msg::CannotEdit(path, "the world block at offset " + std::to_string(in.w) +
                                             " announces a negative length (" +
                                             std::to_string(in.d) + ")");
        case Verdict::BonusOutside:
            return outside("the bonus attribute block");
        case Verdict::BaseOutside:
            return outside("the base attribute block");
        case Verdict::HitPointsOutside:
            return outside("the hit points");
        case Verdict::KillTableOutside:
            return outside("the kill table");
        case Verdict::SavehTooClose:
            return msg::CannotEdit(
                path, "its <saveh> tag lies less than 4 bytes from the start of the file");
        case Verdict::SectionEndsEarly:
            return msg::CannotEdit(
                path,
                "the section size in front of <saveh> ends the world stream before it begins");
        case Verdict::SectionPastEnd:
            return msg::CannotEdit(
                path,
                "the section size in front of <saveh> runs the world stream past the end of "
                "the file");
    }
    return {};
}

}  // namespace dravik::hardening
