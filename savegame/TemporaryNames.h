#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The names the native file layers give their temporary files:
// ".dravik-PID-COUNTER-TICKS.tmp", the first two fields decimal, the last
// lowercase hexadecimal. Only files named so are ever swept away.
namespace dravik {

// Whether `name` (narrow on POSIX, wide on Windows) is such a name.
template <class Char>
bool IsTemporaryName(std::basic_string_view<Char> name) {
    constexpr Char head[] = {'.', 'd', 'r', 'a', 'v', 'i', 'k', '-'};
    constexpr Char tail[] = {'.', 't', 'm', 'p'};
    const std::basic_string_view<Char> first(head, std::size(head));
    const std::basic_string_view<Char> last(tail, std::size(tail));
    if (name.size() <= first.size() + last.size() || !name.starts_with(first) ||
        !name.ends_with(last)) {
        return false;
    }
    name = name.substr(first.size(), name.size() - first.size() - last.size());
    // One field of digits, ended by '-' or, for the last, by the name's end.
    const auto field = [&name](bool hex, bool isLast) {
        std::size_t n = 0;
        while (n < name.size() &&
               ((name[n] >= '0' && name[n] <= '9') || (hex && name[n] >= 'a' && name[n] <= 'f'))) {
            ++n;
        }
        const bool ended = isLast ? n == name.size() : n < name.size() && name[n] == '-';
        if (n == 0 || !ended) {
            return false;
        }
        name.remove_prefix(isLast ? n : n + 1);
        return true;
    };
    return field(false, false) && field(false, false) && field(true, true);
}

// The name the old savegame steps aside to while the temporary file
// `temporary` takes its place: the temporary's own, ending in ".old" for
// ".tmp". No other file has it while the temporary exists, and no clean-up
// takes it: until the new savegame is in place it is the old one's only copy.
inline std::string AsideName(std::string temporary) {
    if (temporary.ends_with(".tmp")) {
        temporary.resize(temporary.size() - 4);
    }
    return temporary + ".old";
}

}  // namespace dravik
