/*
 * Checks lists built in memory: lookup by position, id and scene, the errors for bad lookups and
 * duplicate ids, the refusal of changes, and the reward roll of a single level. The list tests
 * start from the same three levels and pass them to LevelList::FromLevels, which returns an owning
 * pointer, so the element addresses they compare hold only while that pointer lives. The mutation
 * and reward tests are driven by tables, where a new row is a new test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "core/game/level_list.h"
#include "host/core/errors.h"

namespace Core::Game {
namespace {

// Ids count from 1 and positions from 0, so the id "2" sits at position 1. The first level alone
// sets rewards; the others keep the defaults.
std::vector<LevelItem> ThreeLevels() {
  return {
      {.id = "1", .name = "Ember Vale", .description = "a", .sceneName = "Level1", .MinReward = 10, .MaxReward = 50},
      {.id = "2", .name = "Ash Peaks", .description = "b", .sceneName = "Level2"},
      {.id = "3", .name = "Cinder Keep", .description = "c", .sceneName = "Level3"},
  };
}

TEST(LevelList, LooksLevelsUpByPositionIdAndScene) {
  const std::unique_ptr<LevelList> list = LevelList::FromLevels(ThreeLevels());
  const LevelList& levels = *list;

  EXPECT_EQ(levels.Count(), 3);
  EXPECT_TRUE(levels.IsReadOnly());
  // An integer in the brackets is a position and a string is an id: [1] is the second level, ["3"]
  // the third.
  EXPECT_EQ(levels[1].name, "Ash Peaks");
  EXPECT_EQ(levels["3"].name, "Cinder Keep");
  EXPECT_EQ(levels.Keys(), (std::vector<std::string>{"1", "2", "3"}));
  std::vector<std::string> inOrder;
  for (const LevelItem& level : levels) inOrder.push_back(level.id);
  EXPECT_EQ(inOrder, levels.Keys());

  EXPECT_TRUE(levels.ContainsKey("2"));
  EXPECT_FALSE(levels.ContainsKey("4"));
  const LevelItem* found = nullptr;
  EXPECT_TRUE(levels.TryGetValue("2", found));
  EXPECT_EQ(found, &levels[1]);
  // Ids compare as text, so "02" is not "2". The failed lookup also has to reset the pointer left
  // by the successful one, so a caller cannot go on using the earlier level.
  EXPECT_FALSE(levels.TryGetValue("02", found));
  EXPECT_EQ(found, nullptr);

  EXPECT_EQ(levels.GetLevelByScene("Level2"), &levels[1]);
  EXPECT_EQ(levels.GetLevelByScene("level2"), nullptr) << "scene names compare exactly";
  EXPECT_EQ(levels.GetLevelByScene("MainMenu"), nullptr);

  // IndexOf goes by identity: an equal copy is not in the list.
  const LevelItem copy = levels[2];
  EXPECT_EQ(levels.IndexOf(&levels[2]), 2);
  EXPECT_TRUE(levels.Contains(&levels[0]));
  EXPECT_EQ(levels.IndexOf(&copy), -1);
  EXPECT_EQ(levels.IndexOf(nullptr), -1);
  EXPECT_FALSE(levels.Contains(&copy));
}

TEST(LevelList, ALevelWithoutASceneIsNeverTheLevelOfAScene) {
  std::vector<LevelItem> levels = ThreeLevels();
  // With an empty scene name stored in the list, a plain comparison would match a search for "",
  // so this case needs its own rule.
  levels[0].sceneName.clear();
  const std::unique_ptr<LevelList> list = LevelList::FromLevels(std::move(levels));
  EXPECT_EQ(list->GetLevelByScene(""), nullptr);
}

TEST(LevelList, MissingPositionsAndIdsAreErrorsNamingThem) {
  // The second argument names the list, and that name opens the error messages checked in the
  // tests.
  const std::unique_ptr<LevelList> list = LevelList::FromLevels(ThreeLevels(), "StoryLevels");
  // Three levels occupy positions 0 to 2, so 3 is the first one past the end.
  EXPECT_THROW((void)(*list)[3], host::ArgumentOutOfRangeError);
  EXPECT_THROW((void)(*list)[-1], host::ArgumentOutOfRangeError);
  // The message is part of the contract, so the error is caught and its text compared, which
  // EXPECT_THROW alone would not do.
  try {
    (void)(*list)["9"];
    FAIL() << "a missing id should throw";
  } catch (const host::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "StoryLevels: no level has the id \"9\"");
  }
}

TEST(LevelList, DuplicateIdsFailToLoad) {
  std::vector<LevelItem> levels = ThreeLevels();
  // The third level now repeats the id of the first. The message names both places: levels[2] as
  // the field at fault and levels[0] as the earlier holder of the id.
  levels[2].id = "1";
  try {
    (void)LevelList::FromLevels(std::move(levels), "StoryLevels");
    FAIL() << "duplicate ids should fail";
  } catch (const host::ContentError& error) {
    EXPECT_STREQ(error.what(),
                 "StoryLevels: field \"levels[2].id\": the id \"1\" is already used by levels[0]; level ids must be "
                 "unique");
  }
}

// One attempted change: the name labels the test and the function makes a single mutating call on
// the list it is given.
struct Mutation {
  std::string_view name;
  std::function<void(LevelList&)> apply;
};

class LevelListMutation : public ::testing::TestWithParam<Mutation> {};

TEST_P(LevelListMutation, FailsAsReadOnlyAndChangesNothing) {
  const std::unique_ptr<LevelList> list = LevelList::FromLevels(ThreeLevels());
  try {
    GetParam().apply(*list);
    FAIL() << "a level list must refuse " << GetParam().name;
  } catch (const host::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Level List is read only");
  }
  // Throwing is not enough: the keys and the first level's name show that nothing was altered
  // before the error was raised.
  EXPECT_EQ(list->Keys(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ((*list)["1"].name, "Ember Vale");
}

// Its id and scene are not used by the three levels, so a refusal cannot come from a clash with an
// existing level.
const LevelItem k_Extra{.id = "4", .name = "New", .sceneName = "Level4"};

// The arguments are ones a writable list could accept, such as position 0, the id "1" or the
// address of a held element. The error therefore comes from the list being read only and not from
// a bad argument.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelListMutation,
    ::testing::Values(Mutation{"Add", [](LevelList& l) { l.Add(k_Extra); }},
                      Mutation{"AddByKey", [](LevelList& l) { l.Add("4", k_Extra); }},
                      Mutation{"Insert", [](LevelList& l) { l.Insert(0, k_Extra); }},
                      Mutation{"SetByIndex", [](LevelList& l) { l.Set(0, k_Extra); }},
                      Mutation{"SetByKey", [](LevelList& l) { l.Set("1", k_Extra); }},
                      Mutation{"Remove", [](LevelList& l) { l.Remove(&l[0]); }},
                      Mutation{"RemoveByKey", [](LevelList& l) { l.Remove("1"); }},
                      Mutation{"RemoveAt", [](LevelList& l) { l.RemoveAt(0); }},
                      Mutation{"Clear", [](LevelList& l) { l.Clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The set holds the exact amounts that must turn up for the two bounds, no more and no fewer.
struct RewardRange {
  std::string_view name;
  int min, max;
  std::set<int> possible;
};

class LevelItemReward : public ::testing::TestWithParam<RewardRange> {};

TEST_P(LevelItemReward, PaysAWholeAmountFromMinimumUpToButNotIncludingMaximum) {
  const LevelItem level{.id = "1", .MinReward = GetParam().min, .MaxReward = GetParam().max};
  std::set<int> paid;
  // Comparing sets checks both directions: no amount outside the range is paid, and each possible
  // one appears. The widest row, 3 to 7, has four amounts, so with even draws 2000 rolls leave
  // practically no chance of missing one.
  for (int i = 0; i < 2000; ++i) paid.insert(level.RollReward());
  EXPECT_EQ(paid, GetParam().possible);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelItemReward,
                         ::testing::Values(RewardRange{"Range", 3, 7, {3, 4, 5, 6}},
                                           RewardRange{"OneApart", 10, 11, {10}},
                                           RewardRange{"EqualPaysTheMinimum", 25, 25, {25}},
                                           RewardRange{"MaximumBelowMinimumPaysTheMinimum", 50, 10, {50}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Core::Game
