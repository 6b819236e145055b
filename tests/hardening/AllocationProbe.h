#pragma once

#include <cstddef>

// This test program replaces the global operator new to remember the largest
// single request, so a test can bound what one call allocates.
namespace dravik::test {

void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace dravik::test
