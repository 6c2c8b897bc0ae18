/*
 * Prints the save file or replaces it with defaults, for use from a console. Showing decrypts the
 * text, parses it and then tries to load it as a game store; only a failure in the first two steps
 * changes the exit code. Exceptions inside the try blocks end as a message on err.
 */
#include "core/game/save_file_commands.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <ostream>

#include "core/data/encrypted_json_saver.h"
#include "core/data/file_saver.h"
#include "core/game/game_data_store.h"
#include "core/game/game_manager.h"
#include "host/platform/application.h"

namespace TowerDefense::Game {

int ShowSaveFile(std::ostream& out, std::ostream& err) {
  const std::filesystem::path file = Core::Data::FinalSaveFilename(GameManager::k_SavedGameFile);
  err << "Save file: " << file.string() << "\n";
  if (!Core::Data::SaveFileExists(file)) {
    err << "There is no save file yet; the game writes one on its first start.\n";
    return 1;
  }
  try {
    const std::string text =
        Core::Data::EncryptedSaveFile::ReadText(file, host::Application::deviceUniqueIdentifier());
    // The ordered JSON type keeps the keys in file order when they are printed.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    out << json.dump(2) << "\n";
    // Say so when the game itself would not accept it.
    try {
      (void)Core::Data::FromJsonText<GameDataStore>(text, file.string());
    } catch (const std::exception& error) {
      // Only a warning: the JSON is already on out, so the exit code stays 0.
      err << "Warning: the game would reset this save: " << error.what() << "\n";
    }
    return 0;
  } catch (const nlohmann::json::exception& error) {
    // This handler must come first, because the library's exceptions derive from std::exception
    // and the general handler would catch them.
    err << "The save does not hold JSON: " << error.what() << "\n";
  } catch (const std::exception& error) {
    err << "The save cannot be read: " << error.what() << "\n";
  }
  return 1;
}

int ResetSaveFile(std::ostream& out, std::ostream& err) {
  Core::Data::EncryptedJsonSaver<GameDataStore> saver(GameManager::k_SavedGameFile);
  out << "Save file: " << saver.filename().string() << "\n";
  try {
    // Moving comes before writing, so if Save throws, the old data still exists under its new
    // name.
    if (Core::Data::SaveFileExists(saver.filename()))
      out << "Moved the old save to " << saver.MoveAside().string() << "\n";
    saver.Save(GameDataStore{});
    out << "Wrote the default save to " << saver.filename().string() << "\n";
    return 0;
  } catch (const std::exception& error) {
    err << "Reset failed: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace TowerDefense::Game
