#pragma once
// Asking the processor for memory before it is read: for walks over objects too many for the
// caches, where each object's memory would otherwise arrive only when it is needed.

#include <cstddef>

inline constexpr std::size_t kCacheLineBytes = 64;

// The line holding `at` on its way in; prefetches never fault. GCC models a prefetch as having
// no effect, so a function that only prefetches is taken for one without effects and its calls
// are dropped; the empty volatile statement keeps such functions and their calls.
inline void prefetchLine(const void* at) {
    __builtin_prefetch(at);
    asm volatile("");
}

// Every cache line of the `Bytes` from `at`, which starts a line (the objects walked in crowds
// are line-aligned). Unrolled: one instruction a line rather than a loop's four.
template <std::size_t Bytes>
inline void prefetchLines(const void* at) {
    static_assert(Bytes > 0);
    const char* first = static_cast<const char*>(at);
#pragma GCC unroll 32
    for (std::size_t offset = 0; offset < Bytes; offset += kCacheLineBytes) prefetchLine(first + offset);
}
