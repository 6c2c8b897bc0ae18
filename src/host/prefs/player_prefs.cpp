/*
 * Holds all preferences in one in-memory map that the getters and setters reach through
 * Instance(), which loads the file on first access. Load and Save translate between that map and a
 * JSON object with one section per kind of value. Since the file's path is fixed while loading, a
 * data directory must be set before the first access of any kind. Nothing here takes a lock.
 */
#include "host/prefs/player_prefs.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/platform/application.h"
#include "host/platform/atomic_file.h"

namespace host {

PlayerPrefs::Store& PlayerPrefs::Instance() {
  static Store store;
  if (!store.loaded) {
    store.loaded = true;  // before Load, which calls Instance()
    Load();
  }
  return store;
}

const std::filesystem::path& PlayerPrefs::file() { return Instance().file; }

void PlayerPrefs::Load(std::filesystem::path file) {
  Store& store = Instance();
  store.file = file.empty() ? Application::persistentDataPath() / "prefs.json" : std::move(file);
  // Cleared before reading, so a missing or unreadable file leaves an empty store rather than the
  // former values.
  store.values.clear();
  std::ifstream in(store.file, std::ios::binary);
  if (!in) return;  // first start
  std::stringstream text;
  text << in.rdbuf();
  // The stream is closed before parsing because the error path renames this file, which some
  // systems refuse while it is open.
  in.close();
  try {
    const nlohmann::json json = nlohmann::json::parse(text.str());
    // Values collect in a local map, so an error halfway through leaves the store empty, not
    // partly filled.
    std::map<std::string, Value, std::less<>> values;
    // at() throws when a section is missing, so a file lacking any of the three is treated as
    // damaged.
    for (const auto& [key, value] : json.at("int").items()) values[key] = value.get<int>();
    for (const auto& [key, value] : json.at("float").items()) values[key] = value.get<float>();
    for (const auto& [key, value] : json.at("string").items()) values[key] = value.get<std::string>();
    store.values = std::move(values);
  } catch (const std::exception& error) {
    std::filesystem::path aside = store.file;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(store.file, aside, ec);
    Log::Error("The preferences file {} is damaged ({}); it was moved to {} and the preferences start empty",
               store.file.string(), error.what(), ec ? std::string("nowhere (") + ec.message() + ")" : aside.string());
  }
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const auto& values = Instance().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  // Kinds are not converted: after SetInt("a", 3), GetFloat("a", 1.0f) returns 1.0.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto& values = Instance().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto& values = Instance().values;
  auto it = values.find(key);
  if (it == values.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Instance().values[std::string(key)] = value; }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Instance().values[std::string(key)] = value; }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Instance().values[std::string(key)] = std::string(value);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Instance().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& values = Instance().values;
  // A missing key is simply ignored.
  if (auto it = values.find(key); it != values.end()) values.erase(it);
}

// Only memory is emptied; the file keeps its contents until Save.
void PlayerPrefs::DeleteAll() { Instance().values.clear(); }

bool PlayerPrefs::Save() {
  Store& store = Instance();
  // All three sections are written even when empty, because Load requires them.
  nlohmann::json json{{"int", nlohmann::json::object()}, {"float", nlohmann::json::object()},
                      {"string", nlohmann::json::object()}};
  for (const auto& [key, value] : store.values) {
    if (const int* i = std::get_if<int>(&value)) json["int"][key] = *i;
    else if (const float* f = std::get_if<float>(&value)) json["float"][key] = *f;
    else json["string"][key] = std::get<std::string>(value);
  }
  const std::string text = json.dump(2);
  std::string error;
  if (!WriteFileAtomically(store.file, text.data(), text.size(), &error)) {
    Log::Error("The preferences could not be saved to {}: {}", store.file.string(), error);
    return false;
  }
  return true;
}

}  // namespace host
