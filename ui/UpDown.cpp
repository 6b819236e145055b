/*
 * Steps a position within a range in 64-bit arithmetic, so that adding the delta cannot overflow
 * before the result is clamped.
 */
#include "ui/UpDown.h"

#include <algorithm>
#include <cstdint>

namespace dravik::ui {

int SteppedPosition(int lower, int upper, int from, int delta) {
    const std::int64_t low = std::min(lower, upper);
    const std::int64_t high = std::max(lower, upper);
    const std::int64_t current = std::clamp<std::int64_t>(from, low, high);
    return static_cast<int>(std::clamp<std::int64_t>(current + delta, low, high));
}

}  // namespace dravik::ui
