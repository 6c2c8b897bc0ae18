/*
 * Keeps the process-wide settings in one AppState, which State() hands to the static methods.
 * Values set by the caller take precedence: a set data directory over the environment, a set
 * identifier over the machine's, and a set opener or clock over the built-in one. The identifier
 * may in turn need the data directory, so a caller that wants its own directory must set it before
 * the identifier is first asked for. No lock guards the state.
 */
#include "host/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "host/core/log.h"

extern char** environ;

namespace host {
namespace {

struct AppState {
  std::filesystem::path dataDirectory;
  std::string deviceId;
  bool quit = false;
  bool (*urlOpener)(std::string_view) = nullptr;
  std::chrono::system_clock::time_point (*now)() = nullptr;
  int targetFrameRate = -1;
};

// A function-local static is built on first use, so code running during static initialisation can
// call in here too.
AppState& State() {
  static AppState state;
  return state;
}

bool SpawnOpener(std::string_view url) {
  // A string_view need not end in a null character, which argv entries must, so the URL is copied.
  const std::string target(url);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns its error number directly. Success means the child was created, not that
  // the link opened.
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  return true;  // the opener runs on; we do not wait for the browser
}

}  // namespace

std::filesystem::path Application::persistentDataPath() {
  AppState& state = State();
  std::filesystem::path directory = state.dataDirectory;
  if (directory.empty()) {
    // A variable that is set but empty counts as unset and the next source is tried.
    if (const char* env = std::getenv("DRAKEWARD_DATA_DIR"); env && *env) directory = env;
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) directory = std::filesystem::path(xdg) / k_ProductName;
    else if (const char* home = std::getenv("HOME"); home && *home)
      directory = std::filesystem::path(home) / ".local" / "share" / k_ProductName;
    else directory = std::filesystem::temp_directory_path() / k_ProductName;
  }
  // With an error code, a failed creation does not throw; the path is returned regardless and
  // later file access shows the problem.
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  return directory;
}

void Application::SetDataDirectory(std::filesystem::path directory) { State().dataDirectory = std::move(directory); }

std::string Application::deviceUniqueIdentifier() {
  AppState& state = State();
  if (!state.deviceId.empty()) return state.deviceId;
  std::string id;
  if (std::ifstream machineId("/etc/machine-id"); machineId) std::getline(machineId, id);
  if (id.empty()) {
    const std::filesystem::path file = persistentDataPath() / "device-id";
    if (std::ifstream kept(file); kept) std::getline(kept, id);
    if (id.empty()) {
      std::random_device random;
      static const char* hex = "0123456789abcdef";
      // Each digit carries 4 bits, so 32 digits make 128.
      for (int i = 0; i < 32; ++i) id += hex[random() % 16];
      std::ofstream(file) << id << '\n';
    }
  }
  state.deviceId = id;
  return id;
}

void Application::SetDeviceUniqueIdentifier(std::string identifier) { State().deviceId = std::move(identifier); }

std::string_view Application::version() {
#ifdef DRAKEWARD_VERSION
  return DRAKEWARD_VERSION;
#else
  return "0.0.0";
#endif
}

std::string_view Application::platform() {
#if defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#else
  return "Linux";
#endif
}

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

bool Application::OpenURL(std::string_view url) {
  const bool allowedScheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  bool clean = !url.empty();
  // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and fall below 0x20; as unsigned
  // it is 195 and passes.
  for (char c : url) clean = clean && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
  if (!allowedScheme || !clean) {
    Log::Warning("Refusing to open the URL \"{}\": only http, https and mailto links are opened", url);
    return false;
  }
  return (State().urlOpener ? State().urlOpener : SpawnOpener)(url);
}

void Application::SetUrlOpener(bool (*opener)(std::string_view)) { State().urlOpener = opener; }

std::chrono::system_clock::time_point Application::Now() {
  return State().now ? State().now() : std::chrono::system_clock::now();
}

void Application::SetClockOverride(std::chrono::system_clock::time_point (*now)()) { State().now = now; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::set_targetFrameRate(int frameRate) { State().targetFrameRate = frameRate; }

}  // namespace host
