/*
 * Replaces the program's global allocation operators so that the largest single request can be
 * read back. Each replaced new passes its size to Note, which raises one shared atomic peak, and
 * the test calls ResetLargestAllocation before the code it measures and LargestAllocation after
 * it.
 */
#include "tests/hardening/AllocationProbe.h"

#include "tests/builder/AlignedMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made while other globals are being constructed already find
// it ready.
std::atomic<std::size_t> largest{0};

void Note(std::size_t size) {
    std::size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends as soon as another thread has stored a peak
    // at least as large.
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

void* Allocate(std::size_t size) {
    Note(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

// Large buffers come aligned to a huge page where the system has them.
void* AllocateNoted(std::size_t size, std::align_val_t align) {
    Note(size);
    return dravik::test::AllocateAligned(size, std::size_t(align));
}

}  // namespace

namespace dravik::test {

void ResetLargestAllocation() {
    largest.store(0);
}

std::size_t LargestAllocation() {
    return largest.load();
}

}  // namespace dravik::test

// Memory from these comes from malloc, so every delete must go to free.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateNoted(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateNoted(size, align);
}
// Aligned memory comes from AllocateAligned, so these forms must pair with FreeAligned and not
// with free.
void operator delete(void* p, std::align_val_t) noexcept {
    dravik::test::FreeAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    dravik::test::FreeAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    dravik::test::FreeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    dravik::test::FreeAligned(p);
}
