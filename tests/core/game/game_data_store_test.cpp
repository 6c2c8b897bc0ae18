/*
 * Checks the save data type in memory, with neither engine nor file. The tests record level
 * results through the store's own methods and compare the lists that come out. The JSON tests then
 * convert a store to text and back, which fixes the saved format as well as the values.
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

TEST(GameDataStore, CompleteLevelKeepsTheBestResultInOneEntry) {
  GameDataStore store;
  store.CompleteLevel("3", 2);
  store.CompleteLevel("3", 1);
  EXPECT_EQ(store.GetNumberOfStarForLevel("3"), 2);
  store.CompleteLevel("3", 3);
  EXPECT_EQ(store.GetNumberOfStarForLevel("3"), 3);
  store.CompleteLevel("1", 1);
  // Comparing the whole list shows that three calls for level 3 left a single entry, updated in
  // place.
  EXPECT_EQ(store.completedLevels, (std::vector<LevelSaveData>{{"3", 3}, {"1", 1}})) << "order of first completion";
}

TEST(GameDataStore, ZeroStarsStillCompletesTheLevel) {
  GameDataStore store;
  store.CompleteLevel("3", 0);
  EXPECT_TRUE(store.IsLevelCompleted("3"));
  EXPECT_EQ(store.GetNumberOfStarForLevel("3"), 0);
  EXPECT_FALSE(store.IsLevelCompleted("4"));
  // Both levels answer 0 stars, so only IsLevelCompleted can tell a level finished with none from
  // one never finished.
  EXPECT_EQ(store.GetNumberOfStarForLevel("4"), 0);
}

TEST(GameDataStore, HuntingResultsAreKeptApartFromTheStoryResults) {
  GameDataStore store;
  store.CompleteLevel("1", 1);
  store.CompleteHuntingLevel("1", 3);
  EXPECT_EQ(store.GetNumberOfStarForLevel("1"), 1);
  EXPECT_EQ(store.GetNumberOfStarForHuntingLevel("1"), 3);

  nlohmann::ordered_json json = store;
  EXPECT_EQ(json["completedHuntingLevels"], nlohmann::ordered_json::parse(R"([{"id":"1","numberOfStars":3}])"));
  EXPECT_EQ(json.get<GameDataStore>(), store);
}

TEST(GameDataStore, AFileWithoutHuntingResultsLoadsWithNoneAndIsWrittenUnchanged) {
  const auto older = nlohmann::ordered_json::parse(
      R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":100,"QualityLevel":0,)"
      R"("completedLevels":[{"id":"2","numberOfStars":2}]})");
  const GameDataStore store = older.get<GameDataStore>();
  EXPECT_TRUE(store.completedHuntingLevels.empty());
  EXPECT_EQ(store.GetNumberOfStarForLevel("2"), 2);
  // Comparing the dumped text also checks the key order, and that an empty hunting list adds no
  // key.
  EXPECT_EQ(nlohmann::ordered_json(store).dump(), older.dump());
}

}  // namespace
}  // namespace TowerDefense::Game
