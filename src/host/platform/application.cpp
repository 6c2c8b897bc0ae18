/*
 * Keeps the process-wide settings in one state object, which the setters override and the getters
 * consult, and builds the platform services on it. The device identifier comes from the machine id
 * file or, failing that, from a file in the data directory, so it depends on both settings. It is
 * cached after the first lookup, hence both must be set before anyone asks for it. The state has
 * no lock of its own, so changes to it must not overlap other calls.
 */
#include "host/platform/application.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "host/core/log.h"
#include "host/platform/atomic_file.h"
#include "host/platform/regular_file.h"

extern char** environ;

namespace host {
namespace {

// Empty and null members mean "not set": an empty deviceId triggers a lookup, and a null function
// pointer selects the built-in opener or clock.
struct AppState {
  std::filesystem::path dataDirectory;
  std::filesystem::path machineIdFile = "/etc/machine-id";
  std::string deviceId;
  std::string deviceIdProblem;
  bool quit = false;
  bool (*urlOpener)(std::string_view) = nullptr;
  std::chrono::system_clock::time_point (*now)() = nullptr;
  int targetFrameRate = -1;
};

// Being local to the function, the state is built on first use and is ready even for calls made
// during static initialisation.
AppState& State() {
  static AppState state;
  return state;
}

bool SpawnOpener(std::string_view url) {
  // The copy supplies the terminating null that argv needs and a string_view does not promise.
  const std::string target(url);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  // The opener runs on and the game does not wait for it, but its exit status is collected, so no
  // finished child is left behind.
  std::thread([pid] {
    // A wait interrupted by a signal is repeated; any other failure ends the loop and with it the
    // thread.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// With no home folder named anywhere, the data go to a folder of this user under the system's
// temporary folder. Anyone may create names there, so it must be a real directory (not a link)
// owned by this user and closed to everyone else; otherwise it is refused.
std::filesystem::path PrivateFallbackDirectory() {
  std::error_code error;
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path(error) / fmt::format("{}-{}", Application::k_ProductName, ::geteuid());
  // An existing name is accepted at this point because an earlier run may have made the folder;
  // the checks below decide whether it is used.
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::runtime_error(fmt::format("the data directory {} could not be created ({})", directory.string(),
                                         std::strerror(errno)));
  struct stat info {};
  // lstat examines the name itself, so a link to a directory shows up as a link and fails the
  // directory test.
  if (::lstat(directory.c_str(), &info) != 0)
    throw std::runtime_error(
        fmt::format("the data directory {} could not be examined ({})", directory.string(), std::strerror(errno)));
  // The mask picks the group and other bits: 0700 leaves 0 and passes, while 0750 leaves 0050 and
  // is refused.
  const char* refusal = !S_ISDIR(info.st_mode)           ? "it is not a directory"
                        : info.st_uid != ::geteuid()      ? "it belongs to another user"
                        : (info.st_mode & 0077) != 0      ? "other users have access to it"
                                                          : nullptr;
  if (refusal)
    throw std::runtime_error(fmt::format(
        "HOME, XDG_DATA_HOME and DRAKEWARD_DATA_DIR are unset, and the fallback data directory {} is refused: {} "
        "(set DRAKEWARD_DATA_DIR or pass --data-dir)",
        directory.string(), refusal));
  return directory;
}

// The first line of a small text file, without surrounding white space; empty when unreadable.
std::string FirstLine(const host::FileReadResult& read) {
  if (!read.ok()) return {};
  std::string_view text = read.bytes;
  // Without a line break find returns npos, and the whole text is taken as the line.
  text = text.substr(0, text.find('\n'));
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  // For "  ab12 \r" first is 2 and last is 5, which gives the 4 characters "ab12".
  return std::string(text.substr(first, last - first + 1));
}

constexpr std::size_t k_MaxIdFileBytes = 4096;

}  // namespace

// Works the directory out anew on each call, and a variable set to an empty string counts as
// unset. An error from creating the folder is not reported, so callers learn of it when they use
// the path.
std::filesystem::path Application::persistentDataPath() {
  AppState& state = State();
  std::filesystem::path directory = state.dataDirectory;
  if (directory.empty()) {
    if (const char* env = std::getenv("DRAKEWARD_DATA_DIR"); env && *env) directory = env;
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) directory = std::filesystem::path(xdg) / k_ProductName;
    else if (const char* home = std::getenv("HOME"); home && *home)
      directory = std::filesystem::path(home) / ".local" / "share" / k_ProductName;
    else return PrivateFallbackDirectory();
  }
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  return directory;
}

void Application::SetDataDirectory(std::filesystem::path directory) { State().dataDirectory = std::move(directory); }

std::string Application::deviceUniqueIdentifier() {
  AppState& state = State();
  if (!state.deviceId.empty()) return state.deviceId;
  std::string id = FirstLine(ReadRegularFile(state.machineIdFile, k_MaxIdFileBytes));
  if (id.empty()) id = KeptDeviceIdentifier(state.deviceIdProblem);
  // A generated id is cached even when it could not be stored, so it stays the same for the rest
  // of the run.
  state.deviceId = id;
  return id;
}

std::string Application::KeptDeviceIdentifier(std::string& problem) {
  // Draws 32 hex digits of 4 bits each, 128 bits in all.
  const auto generate = [] {
    std::random_device random;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[random() % 16];
    return id;
  };
  problem.clear();
  std::filesystem::path file;
  try {
    file = persistentDataPath() / "device-id";
  } catch (const std::exception& error) {
    problem = fmt::format("the generated device id has nowhere to be kept: {}", error.what());
    Log::Error("{}", problem);
    return generate();
  }
  const FileReadResult read = ReadRegularFile(file, k_MaxIdFileBytes);
  // A file that reads well but has a blank first line is treated like a missing one: a new id is
  // generated and written over it.
  if (std::string kept = FirstLine(read); !kept.empty()) return kept;
  if (!read.ok() && read.status != FileReadStatus::Missing) {
    // Never replace an id that may still be the key of the save: it could not be read this time.
    problem = fmt::format("the device id in {} cannot be read: {}", file.string(), read.error);
    Log::Error("{}", problem);
    return generate();
  }
  const std::string id = generate();
  const std::string line = id + "\n";
  std::string error;
  // A failed write still returns the new id; the problem text records that it will not outlast
  // this run.
  if (!WriteFileAtomically(file, line.data(), line.size(), &error)) {
    problem = fmt::format("the generated device id could not be kept in {} ({})", file.string(), error);
    Log::Error("{}", problem);
  }
  return id;
}

// Runs the lookup first, since the problem is not known before it. The reference points into the
// shared state, so its text can change with a later lookup or setter call.
const std::string& Application::deviceUniqueIdentifierProblem() {
  (void)deviceUniqueIdentifier();
  return State().deviceIdProblem;
}

void Application::SetDeviceUniqueIdentifier(std::string identifier) {
  State().deviceId = std::move(identifier);
  // The problem described the id just replaced.
  State().deviceIdProblem.clear();
}

void Application::SetMachineIdFile(std::filesystem::path file) { State().machineIdFile = std::move(file); }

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
  // Where char is signed, UTF-8 bytes would be negative and fail the comparison without the cast:
  // 0xC3 would be -61 instead of 195.
  for (char c : url) clean = clean && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
  if (!allowedScheme || !clean) {
    Log::Warning("Refusing to open the URL \"{}\": only http, https and mailto links are opened", url);
    return false;
  }
  // A replacement opener is called after the same checks as the built-in one.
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
