#pragma once
// TowerDefense::Game::GameDataStore: the game's saved progress. On top of the base settings it
// keeps the best star result of every level ever finished, one entry per level id in order of
// first completion. Saved as the JSON object
//   {"masterVolume", "sfxVolume", "musicVolume", "currency", "QualityLevel", "completedLevels": [{"id", "numberOfStars"}],
//    "completedHuntingLevels": [{"id", "numberOfStars"}]}
// The hunting levels' results are kept apart from the story levels' (their ids overlap: both lists
// count from "1"). Their key is written only once a hunting level has been finished, and a file
// without it (every file written before hunting results were kept) loads with none.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/data/game_data_store_base.h"
#include "core/game/level_save_data.h"

namespace TowerDefense::Game {

class GameDataStore : public Core::Data::GameDataStoreBase {
 public:
  GameDataStore() = default;

  // Records a result: an existing entry keeps the larger star count, otherwise a new entry is
  // appended. Any call, also with 0 stars, marks the level as completed.
  void CompleteLevel(std::string_view levelId, int starsEarned);
  bool IsLevelCompleted(std::string_view levelId) const;
  // The stored best result, or 0 for a level never finished.
  int GetNumberOfStarForLevel(std::string_view levelId) const;

  // The same bookkeeping for the hunting levels.
  void CompleteHuntingLevel(std::string_view levelId, int starsEarned);
  bool IsHuntingLevelCompleted(std::string_view levelId) const;
  int GetNumberOfStarForHuntingLevel(std::string_view levelId) const;

  std::vector<LevelSaveData> completedLevels;
  std::vector<LevelSaveData> completedHuntingLevels;

  bool operator==(const GameDataStore&) const = default;

 private:
  static void Complete(std::vector<LevelSaveData>& levels, std::string_view levelId, int starsEarned);
  static const LevelSaveData* Find(const std::vector<LevelSaveData>& levels, std::string_view levelId);
};

void to_json(nlohmann::ordered_json& json, const GameDataStore& store);
void from_json(const nlohmann::ordered_json& json, GameDataStore& store);

}  // namespace TowerDefense::Game
