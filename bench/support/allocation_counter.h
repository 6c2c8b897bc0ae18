#pragma once
// Counts every heap allocation (malloc and its relatives, which operator new goes through) in a
// benchmark binary that links drakeward_bench_support, so steady-state loops can report (and be
// checked for) zero allocations, the libraries' own included.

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
