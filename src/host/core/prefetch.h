#pragma once
// Prefetch: asks the memory system for a cache line that a loop will read a few steps later, so the
// loops over thousands of scattered objects (frame walks, particles, trails) wait for memory less.
// A hint only: it never faults and changes no result.

#include <cstddef>

namespace host {

inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// Every cache line of [address, address + bytes), up to `maxBytes`.
inline void PrefetchRange(const void* address, std::size_t bytes, std::size_t maxBytes = 512) {
  const char* begin = static_cast<const char*>(address);
  const std::size_t count = bytes < maxBytes ? bytes : maxBytes;
  for (std::size_t offset = 0; offset < count; offset += 64) Prefetch(begin + offset);
}

}  // namespace host
