// libFuzzer target: one input is a preferences file (prefs.json), loaded and read back.
#include "fuzz_files.h"
#include "host/prefs/player_prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drakeward::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::PlayerPrefs::Load(drakeward::fuzz::WriteInput("prefs/prefs.json", data, size));
  (void)host::PlayerPrefs::GetInt("LevelNumber");
  (void)host::PlayerPrefs::GetFloat("MusicPreference");
  (void)host::PlayerPrefs::GetString("SelectedPlayer");
  return 0;
}
