/*
 * Checks the list helpers for stepping an index, choosing by weight and shuffling, and the pointer
 * set with its unique members. The weighted selection gets the weights' sum from its caller, so
 * several tests deal with a sum that does not match. Tests that rely on how the draws fall seed
 * the shared random generator first; the others must hold for any draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/extensions/ilist_extensions.h"
#include "core/utilities/runtime_set.h"
#include "host/core/errors.h"
#include "host/core/random.h"

namespace List = Core::Extensions::IListExtensions;

namespace {

TEST(ListExtensionsTest, NextAndPrevWrapOrStopAtTheEnds) {
  const std::vector<int> three{1, 2, 3};
  struct Case {
    bool forward;
    bool wrap;
    int start;
    int expectedIndex;
    bool expectedResult;
  };
  // The index is changed in place and the result tells whether a step was made. From 2, the last
  // position, Next without wrapping stays at 2 and returns false, and with wrapping it goes to 0.
  // Prev from 0 wraps to 2.
  const Case cases[] = {
      {true, false, 0, 1, true},  {true, false, 2, 2, false}, {true, true, 2, 0, true},
      {false, false, 1, 0, true}, {false, false, 0, 0, false}, {false, true, 0, 2, true},
  };
  for (const Case& c : cases) {
    int index = c.start;
    const bool result = c.forward ? List::Next(three, index, c.wrap) : List::Prev(three, index, c.wrap);
    EXPECT_EQ(index, c.expectedIndex) << c.forward << c.wrap << c.start;
    EXPECT_EQ(result, c.expectedResult) << c.forward << c.wrap << c.start;
  }
  // An empty list has nowhere to wrap to, so the index must stay as it was, even at a value like
  // 5.
  int index = 5;
  EXPECT_FALSE(List::Next(std::vector<int>{}, index, true));
  EXPECT_EQ(index, 5);
}

TEST(ListExtensionsTest, IntegerWeightedSelectionFollowsTheWeights) {
  host::Random::InitState(7);
  const std::vector<int> weights{1, 0, 3};
  int counts[3] = {};
  // The weights add up to 4, so the third element should get 3/4 of the draws and the zero weight
  // none. Over 4000 draws chance moves that share by less than 0.01 as a rule, well inside the
  // 0.05 allowed.
  for (int i = 0; i < 4000; ++i) ++counts[List::WeightedSelectionIndex(weights, 4, [](int w) { return w; })];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.05);
}

TEST(ListExtensionsTest, WeightedSelectionErrors) {
  const auto same = [](auto w) { return w; };
  // Turns a call into text: the message of an ArgumentError, or "no error". Other exceptions pass
  // through and fail the test.
  const auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const host::ArgumentError& error) {
      return error.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([&] { List::WeightedSelectionIndex(std::vector<int>{1}, 0, same); }),
            "WeightSum should be a positive value");
  // The sum is positive here, so the empty collection is the only thing left to complain about.
  EXPECT_EQ(message([&] { List::WeightedSelectionIndex(std::vector<int>{}, 3, same); }),
            "Cannot perform selection on an empty collection");
  // A sum larger than the weights is a real mismatch, with integer and with float weights.
  host::Random::InitState(1);
  // A mismatched sum shows only when a draw lands beyond the weights. With weights 1 and 1 and a
  // sum of 10, about one draw in five still lands on an element, so the call is repeated until one
  // fails.
  const auto firstError = [&](auto&& draw) {
    for (int i = 0; i < 200; ++i)
      if (std::string m = message(draw); m != "no error") return m;
    return std::string("no error");
  };
  const std::string exceeded = "Weighted selection exceeded indexable range. Is your weightSum correct?";
  EXPECT_EQ(firstError([&] { List::WeightedSelectionIndex(std::vector<int>{1, 1}, 10, same); }), exceeded);
  EXPECT_EQ(firstError([&] { List::WeightedSelectionIndex(std::vector<float>{1.0f}, 5.0f, same); }), exceeded);
}

TEST(ListExtensionsTest, FloatWeightsWhoseSumRoundsAboveTheirWalkStillSelect) {
  // Ten weights of 0.1 summed in float exceed their double walk by rounding; every draw must land,
  // and the zero weight at the end is never chosen.
  std::vector<float> weights(10, 0.1f);
  weights.push_back(0.0f);
  float sum = 0.0f;
  for (float w : weights) sum += w;
  // Lifts the sum slightly above what the weights add up to, so a draw near the top can run past
  // the last one. That small excess must count as rounding and not raise the mismatch error.
  sum *= 1.0000005f;
  for (int i = 0; i < 20000; ++i) {
    const int index = List::WeightedSelectionIndex(weights, sum, [](float w) { return w; });
    ASSERT_GE(index, 0);
    // Positions 0 to 9 hold the real weights and 10 the zero, so a fallback to the very last
    // element would fail here.
    ASSERT_LT(index, 10);
  }
}

TEST(ListExtensionsTest, ShuffleKeepsTheElementsAndLeavesTheInputAlone) {
  const std::vector<int> original{1, 2, 3, 4, 5, 6};
  std::vector<int> shuffled = List::Shuffle(original);
  EXPECT_EQ(original, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Sorting removes the order, so this proves that no element was lost or doubled. The order
  // itself is not checked, since a shuffle may return the original one.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, original);
}

TEST(RuntimeSetTest, AddsOnceAndRemovesWhatItHas) {
  int a = 0, b = 0;
  Core::Utilities::RuntimeSet<int> set;
  // Members are told apart by address: a and b are both 0 yet count as two. The repeated Add and
  // Remove must do no harm, and the second Remove in particular must leave b in place.
  set.Add(&a);
  set.Add(&a);
  set.Add(&b);
  set.Remove(&a);
  set.Remove(&a);
  EXPECT_EQ(set.Items, (std::vector<int*>{&b}));
}

}  // namespace
