#pragma once
// List helpers: stepping an index with or without wrap-around, weighted random selection with
// integer or float weights, and shuffling. Work on anything indexable (vector, span, array).

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "host/core/errors.h"
#include "host/core/random.h"

namespace Core::Extensions {

namespace IListExtensions {

// Steps forward. At the end: without wrap the index stays on the last element and the result is
// false; with wrap it goes to 0. An empty list returns false and leaves the index alone.
template <typename List>
bool Next(const List& elements, int& currentIndex, bool wrap) {
  const int count = static_cast<int>(std::size(elements));
  if (count == 0) return false;
  ++currentIndex;
  if (currentIndex < count) return true;
  if (!wrap) {
    currentIndex = count - 1;
    return false;
  }
  currentIndex = 0;
  return true;
}

template <typename List>
bool Prev(const List& elements, int& currentIndex, bool wrap) {
  const int count = static_cast<int>(std::size(elements));
  if (count == 0) return false;
  --currentIndex;
  if (currentIndex >= 0) return true;
  if (!wrap) {
    currentIndex = 0;
    return false;
  }
  currentIndex = count - 1;
  return true;
}

// The generator of the float selection, seeded once by default.
std::mt19937_64& SharedRandom();

// Picks an index with probability weight / weightSum. The sum must equal the sum of the weights.
template <typename List, typename Weight>
int WeightedSelectionIndex(const List& elements, int weightSum, Weight&& weight) {
  if (weightSum <= 0) throw host::ArgumentError("WeightSum should be a positive value", "weightSum");
  int r = host::Random::Range(0, weightSum);
  const int count = static_cast<int>(std::size(elements));
  if (count == 0) throw host::ArgumentError("Cannot perform selection on an empty collection", "elements");
  for (int index = 0;; ++index) {
    const int w = weight(elements[static_cast<std::size_t>(index)]);
    if (r < w) return index;
    if (index == count - 1)
      throw host::ArgumentError("Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    r -= w;
  }
}

// Float weights, walked in double precision. A draw that passes the end by no more than the
// rounding of a float sum picks the last element with a positive weight.
template <typename List, typename Weight>
int WeightedSelectionIndex(const List& elements, float weightSum, Weight&& weight) {
  if (weightSum <= 0.0f) throw host::ArgumentError("WeightSum should be a positive value", "weightSum");
  double r = std::uniform_real_distribution<double>(0.0, 1.0)(SharedRandom()) * static_cast<double>(weightSum);
  const int count = static_cast<int>(std::size(elements));
  if (count == 0) throw host::ArgumentError("Cannot perform selection on an empty collection", "elements");
  int lastPositive = -1;
  for (int index = 0;; ++index) {
    const double w = static_cast<double>(static_cast<float>(weight(elements[static_cast<std::size_t>(index)])));
    if (w > 0.0) lastPositive = index;
    if (r < w) return index;
    r -= w;
    if (index == count - 1) {
      const double rounding = std::max(1e-6, std::abs(static_cast<double>(weightSum)) * 1e-5);
      if (lastPositive >= 0 && r < rounding) return lastPositive;
      throw host::ArgumentError("Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    }
  }
}

template <typename List, typename Sum, typename Weight>
decltype(auto) WeightedSelection(const List& elements, Sum weightSum, Weight&& weight) {
  return elements[static_cast<std::size_t>(WeightedSelectionIndex(elements, weightSum, std::forward<Weight>(weight)))];
}

// A new array with the elements in random order (inside-out shuffle); the input is not changed.
template <typename List>
auto Shuffle(const List& original) {
  using T = std::decay_t<decltype(original[0])>;
  const std::size_t count = std::size(original);
  std::vector<T> shuffled(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto a = static_cast<std::size_t>(host::Random::Range(0, static_cast<int>(i) + 1));
    if (a != i) shuffled[i] = shuffled[a];
    shuffled[a] = original[i];
  }
  return shuffled;
}

}  // namespace IListExtensions
}  // namespace Core::Extensions
