#pragma once
// Application: process-wide services of the platform — the per-application data directory, the
// device identifier, product name and version, platform, quit, opening a URL and the wall clock.
//
// The data directory is, in order: the --data-dir flag (SetDataDirectory), DRAKEWARD_DATA_DIR,
// $XDG_DATA_HOME/Drakeward, ~/.local/share/Drakeward, and with none of those a folder private to
// the user under the system's temporary folder ("Drakeward-<uid>", created 0700; refused when it
// is a link, another user's or open to others). It is created on first use.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

class Application {
 public:
  static constexpr std::string_view k_ProductName = "Drakeward";

  // Throws std::runtime_error saying why when the private fallback folder is refused.
  static std::filesystem::path persistentDataPath();
  static void SetDataDirectory(std::filesystem::path directory);

  // /etc/machine-id when readable, else an id generated once and kept in the data directory
  // ("device-id", mode 0600, written atomically). Treat it as a secret: it keys the save file.
  static std::string deviceUniqueIdentifier();
  // Why the identifier will not be the same on the next start (a generated id that could not be
  // kept, or a kept one that could not be read); empty when it is stable. Logged once as an error.
  static const std::string& deviceUniqueIdentifierProblem();
  // Tests and tools may pin it (an empty one is looked up again on next use).
  static void SetDeviceUniqueIdentifier(std::string identifier);
  // Tests point the machine id elsewhere (an empty file makes the generated id be used).
  static void SetMachineIdFile(std::filesystem::path file);

  static std::string_view productName() { return k_ProductName; }
  static std::string_view version();
  static std::string_view platform();  // "Linux", "Windows", "macOS"
  static bool isMobilePlatform() { return false; }

  // Asks the frame loop to stop after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // Opens a http(s) or mailto URL with the desktop's opener, without a shell; other schemes and URLs
  // with control characters are refused. Returns whether the opener was started; its exit is
  // collected in the background. Tests may replace the opener.
  static bool OpenURL(std::string_view url);
  static void SetUrlOpener(bool (*opener)(std::string_view url));

  static std::chrono::system_clock::time_point Now();
  static void SetClockOverride(std::chrono::system_clock::time_point (*now)());

  static int targetFrameRate();
  static void set_targetFrameRate(int frameRate);

 private:
  static std::string KeptDeviceIdentifier(std::string& problem);
};

}  // namespace host
