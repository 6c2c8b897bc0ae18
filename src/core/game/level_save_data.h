#pragma once
// LevelSaveData: the saved result of one finished level.

#include <nlohmann/json.hpp>

#include <string>

namespace TowerDefense::Game {

struct LevelSaveData {
  LevelSaveData() = default;
  LevelSaveData(std::string levelId, int numberOfStarsEarned)
      : id(std::move(levelId)), numberOfStars(numberOfStarsEarned) {}

  std::string id;         // a LevelItem id
  int numberOfStars = 0;  // the best star result reported so far

  bool operator==(const LevelSaveData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LevelSaveData& data);
void from_json(const nlohmann::ordered_json& json, LevelSaveData& data);

}  // namespace TowerDefense::Game
