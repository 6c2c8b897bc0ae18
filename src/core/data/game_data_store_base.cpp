/*
 * Maps the base part of the game data store to and from JSON, one function for each direction.
 */
#include "core/data/game_data_store_base.h"

#include "core/data/json_fields.h"

namespace Core::Data {

// The keys are the saved format and must match those in ReadGameDataStoreBase, including the
// capital Q. ordered_json keeps new keys in the order they are assigned.
void WriteGameDataStoreBase(nlohmann::ordered_json& json, const GameDataStoreBase& store) {
  json["masterVolume"] = JsonFloat(store.masterVolume);
  json["sfxVolume"] = JsonFloat(store.sfxVolume);
  json["musicVolume"] = JsonFloat(store.musicVolume);
  json["currency"] = store.currency;
  json["QualityLevel"] = store.QualityLevel;
}

void ReadGameDataStoreBase(const nlohmann::ordered_json& json, GameDataStoreBase& store) {
  ReadField(json, "masterVolume", store.masterVolume);
  ReadField(json, "sfxVolume", store.sfxVolume);
  ReadField(json, "musicVolume", store.musicVolume);
  ReadField(json, "currency", store.currency);
  ReadField(json, "QualityLevel", store.QualityLevel);
}

}  // namespace Core::Data
