#pragma once

// The up-down control's step, as both backends take it (ui/qt/UpDown.cpp,
// ui/win32/UpDown.cpp).
namespace dravik::ui {

// Where a step of `delta` from `from` lands in the range lower..upper
// (either limit may be the larger): a start outside the range counts from
// the nearest limit, and the step clamps to the range without wrapping.
int SteppedPosition(int lower, int upper, int from, int delta);

}  // namespace dravik::ui
