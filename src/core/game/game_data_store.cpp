/*
 * Keeps the results of two separate level lists and converts the store to and from JSON. The
 * public methods for both lists share Complete and Find, so the same id may stand in each list
 * with its own stars. Reading checks the outer object, then the base fields, then each list.
 */
#include "core/game/game_data_store.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/json_fields.h"
#include "core/data/save_file_error.h"

namespace TowerDefense::Game {

void GameDataStore::CompleteLevel(std::string_view levelId, int starsEarned) {
  Complete(completedLevels, levelId, starsEarned);
}

bool GameDataStore::IsLevelCompleted(std::string_view levelId) const {
  return Find(completedLevels, levelId) != nullptr;
}

// 0 means either no result or a result with no stars; IsLevelCompleted tells the two apart.
int GameDataStore::GetNumberOfStarForLevel(std::string_view levelId) const {
  const LevelSaveData* level = Find(completedLevels, levelId);
  return level ? level->numberOfStars : 0;
}

void GameDataStore::CompleteHuntingLevel(std::string_view levelId, int starsEarned) {
  Complete(completedHuntingLevels, levelId, starsEarned);
}

bool GameDataStore::IsHuntingLevelCompleted(std::string_view levelId) const {
  return Find(completedHuntingLevels, levelId) != nullptr;
}

int GameDataStore::GetNumberOfStarForHuntingLevel(std::string_view levelId) const {
  const LevelSaveData* level = Find(completedHuntingLevels, levelId);
  return level ? level->numberOfStars : 0;
}

void GameDataStore::Complete(std::vector<LevelSaveData>& levels, std::string_view levelId, int starsEarned) {
  for (LevelSaveData& level : levels) {
    if (level.id == levelId) {
      // A replay can only raise the result: 2 stars followed by 1 stays 2.
      level.numberOfStars = std::max(level.numberOfStars, starsEarned);
      return;
    }
  }
  // A first result is added even with 0 stars, which is enough to make the level count as
  // completed.
  levels.emplace_back(std::string(levelId), starsEarned);
}

// The pointer refers into `levels` and may dangle once an entry is added.
const LevelSaveData* GameDataStore::Find(const std::vector<LevelSaveData>& levels, std::string_view levelId) {
  const auto it = std::find_if(levels.begin(), levels.end(),
                               [levelId](const LevelSaveData& level) { return level.id == levelId; });
  return it == levels.end() ? nullptr : &*it;
}

namespace {

// Reads an optional list of level results; an absent key leaves `levels` as it is.
void ReadLevelResults(const nlohmann::ordered_json& json, const char* key, std::vector<LevelSaveData>& levels) {
  const auto found = json.find(key);
  if (found == json.end()) return;
  if (!found->is_array())
    throw Core::Data::SaveFileError(
        fmt::format("field \"{}\": expected an array, found {}", key, found->type_name()));
  // A key that is present replaces the list, so an empty array empties it.
  levels.clear();
  levels.reserve(found->size());
  for (std::size_t i = 0; i < found->size(); ++i) {
    try {
      levels.push_back((*found)[i].get<LevelSaveData>());
    } catch (const std::exception& error) {
      // Adds the position to the inner message, as in completedLevels[2] for the third entry.
      // Entries read before it stay in `levels`, so the caller should discard the store, as
      // FromJsonText does.
      throw Core::Data::SaveFileError(fmt::format("field \"{}[{}]\": {}", key, i, error.what()));
    }
  }
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const GameDataStore& store) {
  json = nlohmann::ordered_json::object();
  Core::Data::WriteGameDataStoreBase(json, store);
  json["completedLevels"] = store.completedLevels;
  // Left out when empty; on reading, the absent key leaves a fresh store's list empty, so nothing
  // is lost.
  if (!store.completedHuntingLevels.empty()) json["completedHuntingLevels"] = store.completedHuntingLevels;
}

void from_json(const nlohmann::ordered_json& json, GameDataStore& store) {
  // Must come first: find() on a JSON value that is not an object reports every key as absent, so
  // the lists would pass as merely missing.
  Core::Data::RequireJsonObject(json, "the saved store");
  Core::Data::ReadGameDataStoreBase(json, store);
  ReadLevelResults(json, "completedLevels", store.completedLevels);
  ReadLevelResults(json, "completedHuntingLevels", store.completedHuntingLevels);
}

}  // namespace TowerDefense::Game
