// libFuzzer target: one input is the text of a save. It is encrypted under the fuzz device's key
// the way the game writes it, then loaded through the game's own saver into its data store.
#include <string_view>

#include "core/data/encrypted_json_saver.h"
#include "core/data/save_file_error.h"
#include "core/game/game_data_store.h"
#include "fuzz_files.h"

namespace {
constexpr const char* k_Device = "drakeward-fuzz-device";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drakeward::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = drakeward::fuzz::ScratchFolder() / "save";
  {
    auto writer = Core::Data::EncryptedSaveFile::OpenWriter(file, {}, k_Device);
    writer->Write(std::string_view(reinterpret_cast<const char*>(data), size));
    writer->Close();
  }
  Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore> saver(Core::Data::SaveFileLocation{file}, k_Device);
  TowerDefense::Game::GameDataStore store;
  try {
    (void)saver.Load(store);
  } catch (const Core::Data::SaveFileError&) {
  }
  return 0;
}
