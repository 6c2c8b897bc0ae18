#pragma once
// GlobalDefines: the names of the few settings kept in the host's preferences store rather than
// in the save file. Gold, volumes and quality live in the save file, not under these keys; only
// the options menu reads and writes KEY_SENSITIVITY, KEY_POSTPROCESSING and KEY_ANALYTICS.

#include <string_view>

struct GlobalDefines {
  static constexpr std::string_view KEY_PLAYER_GOLD = "KEY_PLAYER_GOLD";
  static constexpr std::string_view KEY_PLAYER_BEST_COUNT = "KEY_PLAYER_BEST_COUNT";
  static constexpr std::string_view KEY_SOUND = "SoundVol";
  static constexpr std::string_view KEY_MUSIC = "MusicVol";
  static constexpr std::string_view KEY_SENSITIVITY = "LookSensitivity";  // float, default 5
  static constexpr std::string_view KEY_POSTPROCESSING = "PostProcessing";  // int switch
  static constexpr std::string_view KEY_QUAILITY = "Quality";
  static constexpr std::string_view KEY_ANALYTICS = "Analytics";  // int switch
};
