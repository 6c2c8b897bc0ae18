#pragma once
// Kestrane::Utilities: plain operations of the play-state template — the button click sound, the
// store, homepage and social links of AppInfo, the support e-mail, scene changes, shuffling,
// date-times in the preferences store and a real-time wait.
//
// Links open only as absolute http(s) URLs with a host, or as mailto: links, through the host's
// URL opener (which starts no shell). Anything else — a placeholder left in AppInfo, a store scheme
// on a desktop, a relative path — is refused with a warning naming the link.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/routine.h"
#include "play_state/date_time.h"

namespace Kestrane {

class Utilities {
 public:
  static void ButtonClickSound();
  static void RateApp();
  static void ShowMoreGames();
  static void OpenFacebookPage();
  static void OpenTwitterPage();
  static void OpenYouTubePage();
  static void OpenInstagramPage();
  static void ContactUs();

  // UTF-8 percent-encoding, with spaces (and every "+") as "%20".
  static std::string EscapeURL(std::string_view url);
  static void GoToScene(const std::string& sceneName);
  // 0 .. length − 1 in random order (a Fisher–Yates shuffle on the host's random source).
  static std::vector<int> GenerateShuffleIndices(int length);

  // Stores the decimal text of the 64-bit encoded date-time under `ppkey` and saves the store.
  static void StoreTime(std::string_view ppkey, const DateTime& time);
  // The stored date-time; `defaultTime` when the key is absent, empty or not a valid encoding.
  static DateTime GetTime(std::string_view ppkey, const DateTime& defaultTime);
  // The date-time a stored text encodes, or empty.
  static std::optional<DateTime> ParseTimeText(std::string_view text);

  // Waits `time` seconds of real time (unaffected by the time scale), testing once per frame.
  static host::Routine CRWaitForRealSeconds(float time);

  // Whether `url` is a link the game may open: http(s) with a host, or mailto with an address.
  static bool IsOpenableLink(std::string_view url);
  // Opens `url` when openable; otherwise logs a warning. Returns whether the opener was started.
  static bool OpenLink(std::string_view url);
};

}  // namespace Kestrane
