#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <cstddef>

namespace soak {

// Bytes the process has taken from the heap and not given back, over every arena.
inline std::size_t heapInUse() {
  const struct mallinfo2 heap = ::mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// The most memory the process has held, in bytes.
inline std::size_t peakResident() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace soak
