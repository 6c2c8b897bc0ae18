/*
 * Covers the defaults of a new store and how completed levels are recorded and looked up.
 */
#include <gtest/gtest.h>

#include "core/game/game_data_store.h"

namespace TowerDefense::Game {
namespace {

TEST(GameDataStore, StartsWithTheDefaults) {
  const GameDataStore store;
  EXPECT_EQ(store.masterVolume, 1.0f);
  EXPECT_EQ(store.sfxVolume, 1.0f);
  EXPECT_EQ(store.musicVolume, 1.0f);
  EXPECT_EQ(store.currency, 100);
  EXPECT_EQ(store.QualityLevel, 0);
  EXPECT_TRUE(store.completedLevels.empty());
}

// Results of 2, 1 and 3 stars for level "3" read back as 2, then 3, in a single entry. Level "1"
// comes after it because entries are not sorted by id.
TEST(GameDataStore, CompleteLevelKeepsTheBestResultInOneEntry) {
  GameDataStore store;
  store.CompleteLevel("3", 2);
  store.CompleteLevel("3", 1);
  EXPECT_EQ(store.GetNumberOfStarForLevel("3"), 2);
  store.CompleteLevel("3", 3);
  EXPECT_EQ(store.GetNumberOfStarForLevel("3"), 3);
  store.CompleteLevel("1", 1);
  EXPECT_EQ(store.completedLevels, (std::vector<LevelSaveData>{{"3", 3}, {"1", 1}})) << "order of first completion";
}

// Levels "3" and "4" both report 0 stars, so only IsLevelCompleted tells a finished level from an
// unplayed one.
TEST(GameDataStore, ZeroStarsStillCompletesTheLevel) {
  GameDataStore store;
  store.CompleteLevel("3", 0);
  EXPECT_TRUE(store.IsLevelCompleted("3"));
  EXPECT_EQ(store.GetNumberOfStarForLevel("3"), 0);
  EXPECT_FALSE(store.IsLevelCompleted("4"));
  EXPECT_EQ(store.GetNumberOfStarForLevel("4"), 0);
}

}  // namespace
}  // namespace TowerDefense::Game
