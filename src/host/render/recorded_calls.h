#pragma once
// RecordedCalls<T, N>: the last N calls a media model was asked to make, kept in a fixed ring so
// recording never allocates, plus the total count. Tests read them oldest first:
//   ASSERT_EQ(source.oneShots().size(), 2u);
//   EXPECT_FLOAT_EQ(source.oneShots()[1].volumeScale, 0.5f);

#include <array>
#include <cstddef>
#include <cstdint>

namespace host {

template <typename T, std::size_t N = 32>
class RecordedCalls {
 public:
  void Add(const T& call) {
    m_Items[m_Total % N] = call;
    ++m_Total;
  }
  void Clear() { m_Total = 0; }

  // Calls still held (at most N).
  std::size_t size() const { return m_Total < N ? static_cast<std::size_t>(m_Total) : N; }
  bool empty() const { return m_Total == 0; }
  // Every call ever recorded since the last Clear, including those the ring has dropped.
  std::uint64_t total() const { return m_Total; }
  // i = 0 is the oldest call still held.
  const T& operator[](std::size_t i) const { return m_Items[(First() + i) % N]; }
  const T& back() const { return m_Items[(m_Total - 1) % N]; }

 private:
  std::size_t First() const { return m_Total < N ? 0 : static_cast<std::size_t>(m_Total % N); }

  std::array<T, N> m_Items{};
  std::uint64_t m_Total = 0;
};

}  // namespace host
