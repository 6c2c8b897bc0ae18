/*
 * Keeps one process-wide store of typed values, read from its file on first use and written back
 * as a whole. Every public call reaches the store through Instance, which loads it once and
 * registers the save at exit. Load sorts what it finds into usable, partly usable, damaged or
 * unreadable, and sets saveRefused when writing would destroy content that has no other copy.
 * Setters and deletions change memory and set dirty; Save clears it once the file is written.
 * Nothing here takes a lock around the values.
 */
#include "host/prefs/player_prefs.h"

#include <cstdlib>

#include "host/core/log.h"
#include "host/platform/application.h"
#include "host/platform/atomic_file.h"
#include "host/platform/backup_files.h"
#include "host/platform/regular_file.h"

namespace host {

PlayerPrefs::Store& PlayerPrefs::Instance() {
  // Construction finishes before SaveAtExit is registered, so the store is destroyed only after
  // that handler has run.
  static Store store;
  if (!store.loaded) {
    store.loaded = true;  // before Load, which calls Instance()
    // The log's state is made before the exit handler is registered, so it is still there when
    // the handler runs (handlers and static destructors run in the reverse order of their making).
    Log::RemoveSink(0);
    std::atexit(&PlayerPrefs::SaveAtExit);
    Load();
  }
  return store;
}

const std::filesystem::path& PlayerPrefs::file() { return Instance().file; }

void PlayerPrefs::Load(std::filesystem::path file) {
  // If this is the first use of the class, Instance reads the default file before the given one is
  // read below.
  Store& store = Instance();
  store.values.clear();
  store.dirty = false;
  // A refusal concerns the file loaded before, so it must not block saving to the new one.
  store.saveRefused.clear();
  if (file.empty()) {
    try {
      file = Application::persistentDataPath() / "prefs.json";
    } catch (const std::exception& error) {
      // With no path and a reason set, Save fails with that reason instead of trying to write to
      // an empty path.
      store.file.clear();
      store.saveRefused = error.what();
      Log::Error("The preferences have no file: {}; they are kept in memory only", error.what());
      return;
    }
  }
  store.file = std::move(file);
  FileReadResult read = ReadRegularFile(store.file, k_MaxPrefsFileBytes);
  // The path is already set and nothing refuses saving, so the first Save creates the file.
  if (read.status == FileReadStatus::Missing) return;  // first start
  if (read.status == FileReadStatus::Failed) {
    // The content may still be good, since only the reading failed; the refusal keeps Save from
    // replacing it.
    store.saveRefused = store.file.string() + ": " + read.error;
    Log::Error("The preferences file {}: {}; it is left as it is and not saved over, and the preferences start empty",
               store.file.string(), read.error);
    return;
  }
  PrefsParseResult parsed;
  // Content over the size limit or a path that is not a regular file takes the same route as text
  // that cannot be parsed.
  if (read.ok()) parsed = ParsePrefsText(read.bytes, store.file.string());
  else parsed.fatal = store.file.string() + ": " + read.error;

  if (parsed.fatal.empty() && parsed.warnings.empty()) {
    store.values = std::move(parsed.values);
    return;
  }
  for (const std::string& warning : parsed.warnings) Log::Warning("{}", warning);
  // The file as it was stays as a backup: linked when values were recovered (the next save
  // replaces the file), moved when nothing in it could be read.
  const BackupResult backup = KeepBackup(store.file);
  // A linked backup leaves the original name in place, so removing that name completes the move.
  // The backup name exists by then, so the content is not lost if the process stops in between.
  if (backup.ok() && !backup.moved && !parsed.fatal.empty()) {
    std::error_code ignored;
    std::filesystem::remove(store.file, ignored);
  }
  if (!parsed.fatal.empty()) {
    if (backup.ok()) {
      Log::Error("The preferences file is damaged: {}; it was moved to {} and the preferences start empty",
                 parsed.fatal, backup.backup.string());
    } else {
      // The file at this path is now the only copy of the damaged content, so later saves must not
      // replace it.
      store.saveRefused = store.file.string() + " is damaged and could not be kept aside";
      Log::Error("The preferences file is damaged: {}; it could not be kept aside ({}), so it is left as it is and "
                 "not saved over, and the preferences start empty",
                 parsed.fatal, backup.error);
    }
    return;
  }
  store.values = std::move(parsed.values);
  store.dirty = true;  // the next save writes the file without what was dropped
  if (backup.ok())
    Log::Warning("The preferences file {} held values that were dropped; the rest is kept, and a copy of the file as "
                 "it was is kept as {}",
                 store.file.string(), backup.backup.string());
  else
    Log::Warning("The preferences file {} held values that were dropped; the rest is kept, but no copy of the file "
                 "as it was could be kept ({})",
                 store.file.string(), backup.error);
}

void PlayerPrefs::LoadFromText(std::string_view text, std::string_view source) {
  Store& store = Instance();
  PrefsParseResult parsed = ParsePrefsText(text, source);
  for (const std::string& warning : parsed.warnings) Log::Warning("{}", warning);
  if (!parsed.fatal.empty()) Log::Error("The preferences are damaged: {}; they start empty", parsed.fatal);
  store.values = std::move(parsed.values);
  // SaveAtExit tests this flag, so the replaced values alone cause no write at exit. An explicit
  // Save does not test it and writes them.
  store.dirty = false;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const auto& values = Instance().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  // There is no conversion between kinds: a key holding the float 2.0 gives the default here, not
  // 2.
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

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store& store = Instance();
  // Assigning replaces the value together with its kind, so after this GetFloat and GetString
  // return their defaults for the key.
  store.values[std::string(key)] = value;
  // Set even when the value equals the old one; no comparison is made.
  store.dirty = true;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store& store = Instance();
  store.values[std::string(key)] = value;
  store.dirty = true;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store& store = Instance();
  store.values[std::string(key)] = std::string(value);
  store.dirty = true;
}

const std::string* PlayerPrefs::FindString(std::string_view key) {
  const auto& values = Instance().values;
  auto it = values.find(key);
  // An absent key and a value of another kind both give null; HasKey tells them apart.
  return it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Instance().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& store = Instance();
  // Deleting an absent key leaves dirty alone, so it does not cause a write at exit.
  if (auto it = store.values.find(key); it != store.values.end()) {
    store.values.erase(it);
    store.dirty = true;
  }
}

void PlayerPrefs::DeleteAll() {
  Store& store = Instance();
  store.values.clear();
  // Marked even if the store was already empty, so the file is rewritten to match.
  store.dirty = true;
}

bool PlayerPrefs::hasUnsavedChanges() { return Instance().dirty; }

bool PlayerPrefs::Save() {
  Store& store = Instance();
  // Checked before anything is written; the reason stays until a later Load clears it.
  if (!store.saveRefused.empty()) {
    Log::Error("The preferences were not saved: {}", store.saveRefused);
    return false;
  }
  const std::string text = WritePrefsText(store.values);
  std::string error;
  if (!WriteFileAtomically(store.file, text.data(), text.size(), &error)) {
    Log::Error("The preferences could not be saved to {}: {}", store.file.string(), error);
    return false;
  }
  // Cleared only after the write succeeded, so a failed save is tried again at exit.
  store.dirty = false;
  return true;
}

void PlayerPrefs::SaveAtExit() {
  Store& store = Instance();
  if (!store.dirty) return;
  // A folder removed while the process ran (a test's temporary one) is not made again for it.
  std::error_code error;
  // This check has to come before Save, because WriteFileAtomically creates missing folders.
  if (store.file.has_parent_path() && !std::filesystem::is_directory(store.file.parent_path(), error)) {
    Log::Warning("The preferences were not saved at exit: the folder {} no longer exists",
                 store.file.parent_path().string());
    return;
  }
  (void)Save();
}

}  // namespace host
