/*
 * Keeps the best star count per completed level and converts the whole store to and from JSON.
 * Level lookups are linear scans by id, and CompleteLevel updates an existing entry before it
 * would add one. Reading fills the base fields first and then the level list, so an error partway
 * leaves the store partly filled; parse into a fresh object.
 */
#include "core/game/game_data_store.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/json_fields.h"
#include "core/data/save_file_error.h"

namespace TowerDefense::Game {

void GameDataStore::CompleteLevel(std::string_view levelId, int starsEarned) {
  for (LevelSaveData& level : completedLevels) {
    if (level.id == levelId) {
      // A worse replay never lowers the result: with 3 stored and 1 earned, it stays 3.
      level.numberOfStars = std::max(level.numberOfStars, starsEarned);
      return;
    }
  }
  completedLevels.emplace_back(std::string(levelId), starsEarned);
}

bool GameDataStore::IsLevelCompleted(std::string_view levelId) const {
  return Find(levelId) != nullptr;
}

// 0 stands for both no entry and an entry with 0 stars; IsLevelCompleted tells them apart.
int GameDataStore::GetNumberOfStarForLevel(std::string_view levelId) const {
  const LevelSaveData* level = Find(levelId);
  return level ? level->numberOfStars : 0;
}

// The pointer is invalidated when `completedLevels` grows or is cleared.
const LevelSaveData* GameDataStore::Find(std::string_view levelId) const {
  const auto it = std::find_if(completedLevels.begin(), completedLevels.end(),
                               [levelId](const LevelSaveData& level) { return level.id == levelId; });
  return it == completedLevels.end() ? nullptr : &*it;
}

void to_json(nlohmann::ordered_json& json, const GameDataStore& store) {
  json = nlohmann::ordered_json::object();
  Core::Data::WriteGameDataStoreBase(json, store);
  json["completedLevels"] = store.completedLevels;
}

void from_json(const nlohmann::ordered_json& json, GameDataStore& store) {
  Core::Data::RequireJsonObject(json, "the saved store");
  Core::Data::ReadGameDataStoreBase(json, store);
  const auto levels = json.find("completedLevels");
  if (levels == json.end()) return;
  if (!levels->is_array())
    throw Core::Data::SaveFileError(fmt::format(
        "field \"completedLevels\": expected an array, found {}", levels->type_name()));
  store.completedLevels.clear();
  store.completedLevels.reserve(levels->size());
  for (std::size_t i = 0; i < levels->size(); ++i) {
    try {
      store.completedLevels.push_back((*levels)[i].get<LevelSaveData>());
    } catch (const std::exception& error) {
      // Adds the zero-based position to the message, so a bad third entry is reported as
      // completedLevels[2].
      throw Core::Data::SaveFileError(
          fmt::format("field \"completedLevels[{}]\": {}", i, error.what()));
    }
  }
}

}  // namespace TowerDefense::Game
