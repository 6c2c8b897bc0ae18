/*
 * Inspects or replaces the save file from the command line. Both commands resolve the same path,
 * use the device identifier as the key, and turn a standard exception into a message and exit code
 * 1. Show keeps every remark on `err`, so redirected output holds nothing but JSON.
 */
#include "core/game/save_file_commands.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <ostream>

#include "core/data/encrypted_json_saver.h"
#include "core/data/file_saver.h"
#include "core/data/save_file_lock.h"
#include "core/data/save_text.h"
#include "core/game/game_data_store.h"
#include "core/game/game_manager.h"
#include "host/core/log.h"
#include "host/platform/application.h"

namespace TowerDefense::Game {

int ShowSaveFile(std::ostream& out, std::ostream& err) {
  try {
    const std::filesystem::path file = Core::Data::FinalSaveFilename(GameManager::k_SavedGameFile);
    err << "Save file: " << file.string() << "\n";
    if (!Core::Data::SaveFileExists(file)) {
      err << "There is no save file yet; the game writes one on its first start.\n";
      return 1;
    }
    const std::string text =
        Core::Data::EncryptedSaveFile::ReadText(file, host::Application::deviceUniqueIdentifier());
    // The parsed JSON is printed rather than a GameDataStore, so values appear as stored, before
    // any clamping on load.
    const nlohmann::ordered_json json = Core::Data::ParseSaveText(text, file.string());
    out << json.dump(2) << "\n";
    // Say so when the game itself would not accept it, or would clamp a value.
    host::LogCapture warnings;
    // A trial load whose store is discarded; only its warnings matter. The inner try keeps a
    // rejection from reaching the outer handler: the JSON is already printed, so the exit code
    // stays 0.
    try {
      (void)Core::Data::FromJsonText<GameDataStore>(text, file.string());
      for (const std::string& warning : warnings.texts(host::LogLevel::Warning))
        err << "Warning: the game would change this save when loading it: " << warning << "\n";
    } catch (const std::exception& error) {
      err << "Warning: the game would reset this save: " << error.what() << "\n";
    }
    return 0;
  } catch (const std::exception& error) {
    err << "The save cannot be read: " << error.what() << "\n";
    // Reading depends on the device identifier, so trouble obtaining it may explain the failure.
    if (const std::string& problem = host::Application::deviceUniqueIdentifierProblem(); !problem.empty())
      err << "Note: " << problem << "\n";
  }
  return 1;
}

int ResetSaveFile(std::ostream& out, std::ostream& err, Core::Data::FileSystemCalls calls) {
  try {
    Core::Data::EncryptedJsonSaver<GameDataStore> saver(
        {Core::Data::FinalSaveFilename(GameManager::k_SavedGameFile), calls},
        host::Application::deviceUniqueIdentifier(), host::Application::deviceUniqueIdentifierProblem());
    const std::filesystem::path& file = saver.filename();
    out << "Save file: " << file.string() << "\n";
    // Held until the function returns, so the lock covers both the backup and the write below.
    const Core::Data::SaveFileLock lock = Core::Data::SaveFileLock::TryAcquire(file);
    if (!lock.held()) {
      err << "Reset refused: " << lock.problem() << "; close the game first. The save is unchanged.\n";
      return 1;
    }
    const std::filesystem::path kept = saver.SaveKeepingBackup(GameDataStore{});
    if (kept.empty()) out << "There was no save to keep.\n";
    else out << "Kept the old save as " << kept.string() << "\n";
    out << "Wrote the default save to " << file.string() << "\n";
    return 0;
  } catch (const std::exception& error) {
    err << "Reset failed: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace TowerDefense::Game
