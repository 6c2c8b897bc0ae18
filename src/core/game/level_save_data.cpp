/*
 * Converts one level result to and from a JSON object; nlohmann/json finds both functions by
 * argument-dependent lookup.
 */
#include "core/game/level_save_data.h"

#include "core/data/json_fields.h"

namespace TowerDefense::Game {

void to_json(nlohmann::ordered_json& json, const LevelSaveData& data) {
  // Starts from an empty object, so earlier contents of json are dropped.
  json = nlohmann::ordered_json::object();
  json["id"] = data.id;
  json["numberOfStars"] = data.numberOfStars;
}

void from_json(const nlohmann::ordered_json& json, LevelSaveData& data) {
  Core::Data::RequireJsonObject(json, "a completed level");
  Core::Data::ReadField(json, "id", data.id);
  Core::Data::ReadField(json, "numberOfStars", data.numberOfStars);
}

}  // namespace TowerDefense::Game
