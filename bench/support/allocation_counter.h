#pragma once
// Counts heap allocations made through operator new in a benchmark binary that links
// drakeward_bench_support, so steady-state loops can report (and be checked for) zero allocations.

#include <cstdint>

namespace bench_support {

std::uint64_t AllocationCount();

// Allocations made while it was alive.
class AllocationScope {
 public:
  AllocationScope() : m_Start(AllocationCount()) {}
  std::uint64_t count() const { return AllocationCount() - m_Start; }

 private:
  std::uint64_t m_Start;
};

}  // namespace bench_support
