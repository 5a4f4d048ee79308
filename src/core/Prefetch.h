#pragma once
// Asking the processor for memory before it is read: for walks over objects too many for the
// caches, where each object's memory would otherwise arrive only when it is needed.

#include <cstddef>

inline constexpr std::size_t kCacheLineBytes = 64;

// Every cache line of the `bytes` from `at` on its way in; prefetches never fault.
inline void prefetchBytes(const void* at, std::size_t bytes) {
    const char* first = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLineBytes) __builtin_prefetch(first + offset);
}
