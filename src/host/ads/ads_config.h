#pragma once
// What the simulated ad networks do in a run: a seed and, per network, how long initialising and
// loading take, how often a load fills, which calls fail or never answer, and how a shown advert
// behaves (its countdown, when its close button appears, when the scripted user closes it).
// Read from a JSON file (`--ads FILE`):
//
//   {"seed": 7, "lockstep": true,
//    "consent": {"required": true, "answer": "accept", "answerAfter": 0.5},
//    "networks": {"AdMob":    {"fill": 1.0, "loadSeconds": [0.2, 0.6], "showSeconds": 5},
//                 "BraskAds": {"fill": 0.0, "loadError": "NO_FILL"}}}
//
// Every key is optional; unknown keys are errors, so a typing mistake never silently does nothing.
// Times are seconds of the networks' clock, which follows the engine's unscaled time.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host::ads {

struct NetworkSettings {
  float initSeconds = 0.1f;      // until the SDK reports initialised
  std::string initError;         // non-empty: initialisation fails with this message
  bool initTimeout = false;      // initialisation never answers
  float fill = 1.0f;             // chance that a load brings an advert (0..1)
  float loadSecondsMin = 0.2f;   // a load answers after a time drawn in [min, max]
  float loadSecondsMax = 0.5f;
  std::string loadError;         // non-empty: every load fails with this message
  bool loadTimeout = false;      // loads never answer
  float jitter = 0.05f;          // extra random delay of every callback, up to this
  int workerThreads = 2;         // the SDK's own callback threads (1..8)
  float showSeconds = 5.0f;      // countdown of a full-screen advert; a rewarded one pays at its end
  float closeButtonAfter = 3.0f;  // the close button appears this long after the advert opens
  std::optional<float> closeAt;  // the scripted user presses close this long after opening (when
                                 // the button is there, else as soon as it appears); none = the player
  std::string showError;         // non-empty: showing fails with this message
  std::map<std::string, int> mediationAdapters{{"GoogleMobileAds", 1}};  // initialisation status map
};

struct ConsentSettings {
  bool required = true;          // the consent form must be shown when no answer is stored
  std::string updateError;       // non-empty: the consent information update fails
  std::string answer = "ask";    // "ask" (the player answers the dialog), "accept" or "decline"
  float answerAfter = 0.5f;      // seconds before a scripted answer is given
};

struct AdsConfig {
  std::uint32_t seed = 1;
  // Each frame waits until the callbacks due by then have run on the networks' threads, so a
  // headless run that steps faster than the wall clock hears them at the same frames every time.
  // Off, the networks' threads run free of the frames (as on a phone).
  bool lockstep = true;
  ConsentSettings consent;
  std::map<std::string, NetworkSettings, std::less<>> networks;

  // The settings of `network`, or the defaults when the file names none.
  const NetworkSettings& Network(std::string_view network) const;

  // Throws std::runtime_error naming the file, the key and what is wrong.
  static AdsConfig Parse(std::string_view json, std::string_view source);
  static AdsConfig Load(const std::filesystem::path& file);
};

}  // namespace host::ads
