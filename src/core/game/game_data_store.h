#pragma once
// TowerDefense::Game::GameDataStore: the game's saved progress. On top of the base settings it
// keeps the best star result of every level ever finished, one entry per level id in order of
// first completion. Saved as the JSON object
//   {"masterVolume", "sfxVolume", "musicVolume", "currency", "QualityLevel", "completedLevels": [{"id", "numberOfStars"}]}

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

  std::vector<LevelSaveData> completedLevels;

  bool operator==(const GameDataStore&) const = default;

 private:
  const LevelSaveData* Find(std::string_view levelId) const;
};

void to_json(nlohmann::ordered_json& json, const GameDataStore& store);
void from_json(const nlohmann::ordered_json& json, GameDataStore& store);

}  // namespace TowerDefense::Game
