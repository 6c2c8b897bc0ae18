#pragma once
// GameDataStoreBase: the saved settings every game has (volumes, gold, graphics quality).
// Abstract: a game derives its own store from it, adding its fields after these. All fields are
// public and saved; the saved keys are the field names, in this order.

#include <nlohmann/json.hpp>

namespace Core::Data {

class GameDataStoreBase {
 public:
  float masterVolume = 1;  // 0 to 1
  float sfxVolume = 1;     // 0 to 1
  float musicVolume = 1;   // 0 to 1
  int currency = 100;      // gold owned
  int QualityLevel = 0;    // graphics quality index chosen in the options

  bool operator==(const GameDataStoreBase&) const = default;

 protected:
  GameDataStoreBase() = default;
  ~GameDataStoreBase() = default;
  GameDataStoreBase(const GameDataStoreBase&) = default;
  GameDataStoreBase& operator=(const GameDataStoreBase&) = default;
};

// The base fields, for a derived store's to_json / from_json (which add theirs afterwards).
void WriteGameDataStoreBase(nlohmann::ordered_json& json, const GameDataStoreBase& store);
// Expects `json` to be an object (RequireJsonObject).
void ReadGameDataStoreBase(const nlohmann::ordered_json& json, GameDataStoreBase& store);

}  // namespace Core::Data
