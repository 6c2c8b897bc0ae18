#pragma once
// PlayerPrefs: the preferences store — int, float and string values by key, kept in
// prefs.json in the data directory. Changes live in memory until Save(); the store also saves
// itself when the process shuts down cleanly (returns from main or calls exit) with changes not
// yet saved. A key holds one value of one kind: setting it as another kind replaces it. Save
// writes a temporary file of its own and renames it over the old one, so a crash never leaves a
// half-written store.
//
// Loading recovers what it can (prefs_file.h): a value of the wrong type or range is dropped with
// a warning naming its key and the rest is kept; the file as it was is kept as prefs.json.bad
// (older copies move on to prefs.json.bad.1, ...). A file that cannot be read at all (not JSON,
// over the limits, not a regular file) is moved there and the store starts empty. One that exists
// but cannot be opened (an I/O or permission error) is left untouched and never saved over.

#include <filesystem>
#include <string>
#include <string_view>

#include "host/prefs/prefs_file.h"

namespace host {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // The text stored under `key` without a copy (for code that reads it every frame); null when
  // absent or not text. Valid until the store next changes.
  static const std::string* FindString(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store; returns false (and logs why) when it could not.
  static bool Save();
  // Whether there are changes Save() has not written yet.
  static bool hasUnsavedChanges();

  // Reads the store from `file` (default: prefs.json in the data directory), dropping unsaved
  // changes. Called on first use; tests call it to point the store at a folder of their own.
  static void Load(std::filesystem::path file = {});
  // Replaces the store's values with those read from `text` (logging what was dropped, naming
  // `source`), leaving the file the store saves to as it is: they reach it only through Save() or
  // with a later change. The first use of the store still reads its file; ParsePrefsText
  // (prefs_file.h) is the reader without any file at all.
  static void LoadFromText(std::string_view text, std::string_view source);
  static const std::filesystem::path& file();

 private:
  struct Store {
    std::filesystem::path file;
    PrefsValues values;
    bool loaded = false;
    bool dirty = false;
    std::string saveRefused;  // why the file must not be written over; empty when it may
  };
  static Store& Instance();
  static void SaveAtExit();
};

}  // namespace host
