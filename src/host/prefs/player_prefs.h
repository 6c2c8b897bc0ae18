#pragma once
// PlayerPrefs: the preferences store — int, float and string values by key, kept in
// prefs.json in the data directory. Changes live in memory until Save() (the store also saves when
// the process shuts down cleanly). A key holds one value of one kind: setting it as another kind
// replaces it. Save writes a temporary file and renames it over the old one, so a crash never
// leaves a half-written store; a damaged file is logged, kept aside as prefs.json.bad, and the
// store starts empty.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace host {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store; returns false (and logs why) when it could not.
  static bool Save();

  // Reads the store from `file` (default: prefs.json in the data directory), dropping unsaved
  // changes. Called on first use; tests call it to point the store at a folder of their own.
  static void Load(std::filesystem::path file = {});
  static const std::filesystem::path& file();

 private:
  using Value = std::variant<int, float, std::string>;
  struct Store {
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
  };
  static Store& Instance();
};

}  // namespace host
