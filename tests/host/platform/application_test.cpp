/*
 * Checks, on the real file system, where host::Application keeps its data, how it makes and keeps
 * a device id, and how it launches the URL opener. These settings and the environment belong to
 * the whole process, so the fixture points them at a scratch folder before each test and puts them
 * back afterwards. A test first chooses its data directory with SetDataDirectory() or
 * WithoutAHome(), then asks for the path or the id and inspects what appeared on disk and in the
 * captured log.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "host/core/log.h"
#include "host/platform/application.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, an empty machine id (so the generated device id is used) and the
// environment variables the data directory depends on, restored afterwards.
class ApplicationTest : public ::testing::Test {
 protected:
  // The folder is emptied first because a crashed run with the same process id may have left files
  // in it. The variables are saved here, before a test can change them.
  ApplicationTest() {
    fs::remove_all(m_Directory);
    fs::create_directories(m_Directory);
    std::ofstream(m_Directory / "machine-id");
    host::Application::SetMachineIdFile(m_Directory / "machine-id");
    host::Application::SetDeviceUniqueIdentifier("");
    for (const char* name : {"HOME", "XDG_DATA_HOME", "DRAKEWARD_DATA_DIR", "TMPDIR"})
      if (const char* value = std::getenv(name)) m_Saved.emplace_back(name, value);
      else m_Saved.emplace_back(name, std::nullopt);
  }
  // A variable that was unset is removed again, not set to an empty string, since the two can mean
  // different things to the code that reads them.
  ~ApplicationTest() override {
    for (const auto& [name, value] : m_Saved)
      if (value) ::setenv(name, value->c_str(), 1);
      else ::unsetenv(name);
    host::Application::SetDataDirectory({});
    host::Application::SetMachineIdFile("/etc/machine-id");
    host::Application::SetDeviceUniqueIdentifier("");
    fs::remove_all(m_Directory);
  }
  // No home folder named anywhere; the system's temporary folder is `temporary`.
  void WithoutAHome(const fs::path& temporary) {
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("DRAKEWARD_DATA_DIR");
    ::setenv("TMPDIR", temporary.c_str(), 1);
    // Drops a directory set explicitly, so that the next persistentDataPath() has to work from the
    // environment just arranged.
    host::Application::SetDataDirectory({});
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The process id keeps test programs running side by side apart. Tests within one process share
  // the name, so each must leave the folder gone.
  fs::path m_Directory = fs::temp_directory_path() / ("drakeward-platform-" + std::to_string(::getpid()));
  // An empty optional marks a variable that was unset. A test that changes another variable adds
  // it here before the change. The names are not copied, so they must outlive the fixture, as
  // literals do.
  std::vector<std::pair<const char*, std::optional<std::string>>> m_Saved;
  host::LogCapture log;
};

TEST_F(ApplicationTest, WithoutAHomeTheDataGoToAFolderPrivateToTheUser) {
  WithoutAHome(m_Directory);
  const fs::path directory = host::Application::persistentDataPath();
  // The temporary folder is usually shared between users, so the user id in the name keeps their
  // folders apart.
  EXPECT_EQ(directory, m_Directory / ("Drakeward-" + std::to_string(::geteuid())));
  // lstat() does not follow links: a symbolic link to a directory would fail the S_ISDIR check
  // below.
  struct stat info {};
  ASSERT_EQ(::lstat(directory.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(host::Application::persistentDataPath(), directory) << "found again on the next use";
}

// One thing already sitting at the fallback path. `plant` puts it there, with `elsewhere` as an
// existing directory to link to, and `refusal` is the reason the error must give.
struct PlantedFallback {
  std::string_view name;
  void (*plant)(const fs::path& fallback, const fs::path& elsewhere);
  std::string_view refusal;
};

class FallbackRefused : public ApplicationTest, public ::testing::WithParamInterface<PlantedFallback> {};

// The fallback's name is rebuilt here by the same rule as in the test above, because the obstacle
// has to be in place before the first call to persistentDataPath().
TEST_P(FallbackRefused, WithAClearError) {
  WithoutAHome(m_Directory);
  const fs::path fallback = m_Directory / ("Drakeward-" + std::to_string(::geteuid()));
  fs::create_directories(m_Directory / "elsewhere");
  GetParam().plant(fallback, m_Directory / "elsewhere");
  try {
    (void)host::Application::persistentDataPath();
    FAIL() << "the planted folder was used";
  } catch (const std::runtime_error& error) {
    // The message must say why the fallback was tried, which path was refused for what reason, and
    // how the user can get past it.
    const std::string message = error.what();
    EXPECT_NE(message.find("HOME, XDG_DATA_HOME and DRAKEWARD_DATA_DIR are unset"), std::string::npos) << message;
    EXPECT_NE(message.find(fallback.string() + " is refused: " + std::string(GetParam().refusal)), std::string::npos)
        << message;
    EXPECT_NE(message.find("set DRAKEWARD_DATA_DIR or pass --data-dir"), std::string::npos) << message;
  }
}

// The link leads to a real directory, so "it is not a directory" can only come from a check of the
// link itself.
INSTANTIATE_TEST_SUITE_P(
    Table, FallbackRefused,
    ::testing::Values(
        PlantedFallback{"Link", [](const fs::path& f, const fs::path& e) { fs::create_directory_symlink(e, f); },
                        "it is not a directory"},
        PlantedFallback{"OpenToOthers",
                        [](const fs::path& f, const fs::path&) {
                          fs::create_directory(f);
                          // Set separately because the umask trims the mode of a new directory:
                          // with a umask of 022 it would be 0755, not 0777.
                          fs::permissions(f, fs::perms::all);
                        },
                        "other users have access to it"},
        PlantedFallback{"AFile", [](const fs::path& f, const fs::path&) { std::ofstream(f.string()) << "x"; },
                        "it is not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, AGeneratedDeviceIdIsKeptPrivatelyAndReadBack) {
  host::Application::SetDataDirectory(m_Directory);
  const std::string id = host::Application::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(host::Application::deviceUniqueIdentifierProblem().empty());
  // The file holds the 32 characters and a newline, 33 bytes in all, so reading it back has to
  // drop the newline.
  EXPECT_EQ(Read(m_Directory / "device-id"), id + "\n");
  EXPECT_EQ(fs::status(m_Directory / "device-id").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Forgets the id held in memory, so the next call has to take it from the file; a newly
  // generated one would differ.
  host::Application::SetDeviceUniqueIdentifier("");
  EXPECT_EQ(host::Application::deviceUniqueIdentifier(), id);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ApplicationTest, ADeviceIdThatCannotBeKeptIsReported) {
  host::Application::SetDataDirectory(m_Directory);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with an error instead.
  auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit none = saved;
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
  // again.
  none.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &none);  // every write fails, as on a full disk
  // The limit covers the whole process, including a test report or redirected output, so it is
  // lifted before the expectations run.
  const std::string id = host::Application::deviceUniqueIdentifier();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(id.size(), 32u);
  const std::string problem = host::Application::deviceUniqueIdentifierProblem();
  EXPECT_NE(problem.find("the generated device id could not be kept in " + (m_Directory / "device-id").string()),
            std::string::npos)
      << problem;
  EXPECT_EQ(log.texts(host::LogLevel::Error), std::vector<std::string>{problem});
  // An empty file can still be created under a limit of zero, so this catches one left behind by
  // the failed write.
  EXPECT_FALSE(fs::exists(m_Directory / "device-id"));
  EXPECT_EQ(problem.find(id), std::string::npos) << "the id is a secret";
}

TEST_F(ApplicationTest, AKeptDeviceIdThatCannotBeReadIsNeverReplaced) {
  host::Application::SetDataDirectory(m_Directory);
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo((m_Directory / "device-id").c_str(), 0600), 0);
  (void)host::Application::deviceUniqueIdentifier();  // must not block on the pipe
  EXPECT_NE(host::Application::deviceUniqueIdentifierProblem().find("it is a named pipe"), std::string::npos);
  EXPECT_EQ(fs::status(m_Directory / "device-id").type(), fs::file_type::fifo);
}

// The opener's exit is collected: no finished child stays behind as a zombie.
TEST_F(ApplicationTest, OpenUrlLeavesNoFinishedChildBehind) {
  const fs::path bin = m_Directory / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  // Recorded before the change, so that the destructor restores PATH with the other variables.
  m_Saved.emplace_back("PATH", std::getenv("PATH") ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt);
  ::setenv("PATH", path.c_str(), 1);

  // The first four fields of /proc/<pid>/stat are the process id, name, state and parent id. A
  // child still running counts as well as a finished one, which is why the loop below waits.
  const auto children = [] {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string pid, name, state, parent;
      if (stat >> pid >> name >> state >> parent && parent == std::to_string(::getpid())) ++zombies;
    }
    return zombies;
  };
  ASSERT_TRUE(host::Application::OpenURL("https://example.org/drakeward"));
  ASSERT_TRUE(host::Application::OpenURL("https://example.org/drakeward"));
  // Starting at -1 makes the loop take at least one count. It sleeps for at most 500 × 10 ms,
  // about 5 seconds, and stops as soon as no child is left.
  int left = -1;
  for (int i = 0; i < 500 && left != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    left = children();
  }
  EXPECT_EQ(left, 0) << "children of the test are still there";
}

}  // namespace
