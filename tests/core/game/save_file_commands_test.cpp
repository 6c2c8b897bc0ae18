/*
 * Runs the commands that show and reset the save file, checking their exit code, their two output
 * streams and the files they leave. Most tests plant a save, call one command and compare the
 * bytes on disk afterwards. The larger tests interrupt a reset at one file system call after
 * another, and offer the show command things that are not a proper save. A reset may replace the
 * save only after keeping the old one, while showing must change nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <sstream>

#include "core/data/save_file_lock.h"
#include "core/data/save_text.h"
#include "core/game/save_file_commands.h"
#include "game_manager_fixture.h"

namespace TowerDefense::Game::Testing {
namespace {

// The tools need no engine, but share the fixture's data directory and device identifier.
class SaveFileCommands : public GameManagerTest {
 protected:
  // Both streams collect text across calls, so a test that runs a command twice empties the one it
  // checks in between.
  std::ostringstream out, err;
};

TEST_F(SaveFileCommands, ShowPrintsTheDecryptedSaveAndWhereItIs) {
  Store store;
  store.currency = 777;
  store.CompleteLevel("1", 2);
  MakeSaver().Save(store);

  EXPECT_EQ(ShowSaveFile(out, err), 0);
  // The whole output is parsed, so it must be JSON and nothing else. The path of the save
  // therefore goes to the error stream even on success.
  EXPECT_EQ(nlohmann::json::parse(out.str()),
            nlohmann::json::parse(R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":777,
                                      "QualityLevel":0,"completedLevels":[{"id":"1","numberOfStars":2}]})"));
  EXPECT_NE(err.str().find(SavePath().string()), std::string::npos) << err.str();
  EXPECT_EQ((out.str() + err.str()).find(k_DeviceIdentifier), std::string::npos);
}

TEST_F(SaveFileCommands, ShowReportsAMissingOrUnreadableSaveAndLeavesItAlone) {
  EXPECT_EQ(ShowSaveFile(out, err), 1);
  EXPECT_NE(err.str().find("There is no save file yet"), std::string::npos) << err.str();

  WriteBytes(SavePath(), "0123456789");
  err.str("");
  EXPECT_EQ(ShowSaveFile(out, err), 1);
  EXPECT_NE(err.str().find("The save cannot be read"), std::string::npos) << err.str();
  // Unlike the start of the game, showing an unreadable save does not move it aside.
  EXPECT_EQ(ReadBytes(SavePath()), "0123456789");
  EXPECT_TRUE(out.str().empty());
}

TEST_F(SaveFileCommands, ResetKeepsTheOldSaveAndWritesTheDefaults) {
  Store store;
  store.currency = 5000;
  MakeSaver().Save(store);
  const std::string old = ReadBytes(SavePath());
  // An earlier backup already holds the name the reset wants. It has to move on to "save.bad.1"
  // before the old save becomes "save.bad".
  WriteBytes(m_Directory / "save.bad", "an earlier backup");

  EXPECT_EQ(ResetSaveFile(out, err), 0) << err.str();
  EXPECT_EQ(ReadBytes(m_Directory / "save.bad"), old);
  EXPECT_EQ(ReadBytes(m_Directory / "save.bad.1"), "an earlier backup") << "a second reset keeps the first backup";
  EXPECT_EQ(SavedStore(), Store{});
  EXPECT_NE(out.str().find("Kept the old save as " + (m_Directory / "save.bad").string()), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("Wrote the default save to " + SavePath().string()), std::string::npos) << out.str();

  // Without a save there is nothing to keep.
  std::filesystem::remove(SavePath());
  out.str("");
  EXPECT_EQ(ResetSaveFile(out, err), 0);
  EXPECT_NE(out.str().find("There was no save to keep."), std::string::npos) << out.str();
  EXPECT_EQ(SavedStore(), Store{});
}

TEST_F(SaveFileCommands, ResetIsRefusedWhileAGameHoldsTheSave) {
  MakeSaver().Save(Core::Data::Testing::SampleStore());
  const std::string bytes = ReadBytes(SavePath());
  // The child keeps the lock until it is killed. The parent polls by trying the lock itself,
  // dropping it at once each time, for at most 500 tries of 2 ms, about a second.
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    const Core::Data::SaveFileLock lock = Core::Data::SaveFileLock::TryAcquire(SavePath());
    ::pause();
    ::_exit(0);
  }
  // Wait until the other process holds the lock.
  for (int i = 0; i < 500 && Core::Data::SaveFileLock::TryAcquire(SavePath()).held(); ++i) ::usleep(2000);
  EXPECT_EQ(ResetSaveFile(out, err), 1);
  EXPECT_NE(err.str().find("Reset refused: another Drakeward process is using the data directory"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("The save is unchanged."), std::string::npos);
  EXPECT_EQ(ReadBytes(SavePath()), bytes);
  ::kill(game, SIGKILL);
  ::waitpid(game, nullptr, 0);
}

// `save reset` interrupted at its n-th file system call, by a kill or by the call failing: the
// save is always one the game reads (the old one or the defaults), and the old one is never lost.
int g_CallsLeft = 0;
// Chooses what happens at the chosen step: true kills the process, false makes the call fail with
// EIO.
bool g_KillAtTheStep = false;

// Counts the calls down. With 2 left, the first two pass and the third fails. The count goes on
// below zero, so every later call fails as well, including any made to clean up after the first
// failure.
bool StepFails() {
  if (g_CallsLeft-- > 0) return false;
  if (g_KillAtTheStep) ::raise(SIGKILL);
  errno = EIO;
  return true;
}

// Each replacement asks StepFails before it reaches the real call, so the interrupted call itself
// has no effect on the disk. The lambdas capture nothing, which is why the count lives in globals.
Core::Data::FileSystemCalls InterruptedCalls() {
  using Calls = Core::Data::FileSystemCalls;
  Calls calls;
  calls.createTemporary = [](char* name) { return StepFails() ? -1 : Calls::DefaultCreateTemporary(name); };
  calls.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
    return StepFails() ? -1 : Calls::DefaultWrite(fd, data, size);
  };
  calls.fsync = [](int fd) { return StepFails() ? -1 : Calls::DefaultFsync(fd); };
  calls.rename = [](const char* from, const char* to) { return StepFails() ? -1 : Calls::DefaultRename(from, to); };
  calls.link = [](const char* from, const char* to) { return StepFails() ? -1 : Calls::DefaultLink(from, to); };
  calls.unlink = [](const char* path) { return StepFails() ? -1 : Calls::DefaultUnlink(path); };
  return calls;
}

class InterruptedReset : public SaveFileCommands, public ::testing::WithParamInterface<bool> {
 protected:
  // The save reads as the old store or as the defaults, and the old store is in the save or in
  // the newest backup; the earlier backup is still kept under some name.
  void ExpectNothingLost(const std::string& oldBytes, int step) {
    Store saved;
    ASSERT_TRUE(MakeSaver().Load(saved)) << "step " << step << ": no save";
    const Store old = Core::Data::Testing::SampleStore();
    ASSERT_TRUE(saved == old || saved == Store{}) << "step " << step;
    // Once the save holds the defaults, the old bytes must be in the newest backup. While the old
    // store is still in place, that backup may be at any stage.
    if (saved == Store{}) {
      EXPECT_EQ(ReadBytes(m_Directory / "save.bad"), oldBytes) << "step " << step;
    }
    // Either name will do, because the interruption may fall before or after the move. A missing
    // file reads as an empty string and does not match.
    bool earlierKept = false;
    for (const char* name : {"save.bad", "save.bad.1"})
      earlierKept = earlierKept || ReadBytes(m_Directory / name) == "an earlier backup";
    EXPECT_TRUE(earlierKept) << "step " << step;
  }
};

TEST_P(InterruptedReset, LeavesAReadableSaveAtEveryStep) {
  const bool kill = GetParam();
  bool completed = false;
  // Each round lets one more call through, until a reset gets to its end. The bound of 40 keeps
  // the loop finite should that never happen.
  for (int step = 0; step < 40 && !completed; ++step) {
    // Every round starts from the same files, since the one before may have stopped halfway.
    std::filesystem::remove_all(m_Directory.path());
    std::filesystem::create_directories(m_Directory.path());
    MakeSaver().Save(Core::Data::Testing::SampleStore());
    WriteBytes(m_Directory / "save.bad", "an earlier backup");
    const std::string oldBytes = ReadBytes(SavePath());
    if (kill) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Set after the fork, so these values change only in the child, and the kill hits the
        // child while the test goes on to inspect the files.
        g_CallsLeft = step;
        g_KillAtTheStep = true;
        std::ostringstream childOut, childErr;
        ::_exit(ResetSaveFile(childOut, childErr, InterruptedCalls()));
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      // The child must either finish with code 0 or die by SIGKILL; any other ending means the
      // reset went wrong by itself.
      ASSERT_TRUE(completed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "step " << step;
    } else {
      g_CallsLeft = step;
      g_KillAtTheStep = false;
      out.str("");
      err.str("");
      const int code = ResetSaveFile(out, err, InterruptedCalls());
      completed = code == 0;
      if (!completed) {
        EXPECT_EQ(err.str().rfind("Reset failed: " + SavePath().string() + ": the new save ", 0), 0u) << err.str();
        // When the message says the file is unchanged, the bytes must bear it out. Other messages
        // leave open which save is in place, and the check after the round covers both.
        if (err.str().find("the previous file is unchanged") != std::string::npos) {
          EXPECT_EQ(ReadBytes(SavePath()), oldBytes) << "step " << step << ": " << err.str();
        }
      }
    }
    ExpectNothingLost(oldBytes, step);
  }
  EXPECT_TRUE(completed) << "the reset never got through all its steps";
}

INSTANTIATE_TEST_SUITE_P(Table, InterruptedReset, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Killed" : "Failing"); });

// Only a regular file of bounded size is read; anything else is refused at once, with a message
// naming the file and the fault.
struct SpecialSave {
  std::string_view name;
  void (*make)(const std::filesystem::path& save);
  std::string_view error;
};

class ShowRefuses : public SaveFileCommands, public ::testing::WithParamInterface<SpecialSave> {};

TEST_P(ShowRefuses, WithAClearErrorAndTouchesNothing) {
  GetParam().make(SavePath());
  // Looks at the entry itself without following a link, so the link to a device is compared as a
  // link.
  const std::filesystem::file_type type = std::filesystem::symlink_status(SavePath()).type();
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(ShowSaveFile(out, err), 1);
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_NE(err.str().find("The save cannot be read: " + SavePath().string() + ": " + std::string(GetParam().error)),
            std::string::npos)
      << err.str();
  EXPECT_TRUE(out.str().empty());
  // The peak only ever grows, so the difference is what this call added to it. The limit is 64 MB,
  // which reading an endless device into memory would pass.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";
  EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), type);
}

// Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
// would hang the test.
void NamedPipe(const std::filesystem::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }
void EndlessDevice(const std::filesystem::path& save) { std::filesystem::create_symlink("/dev/zero", save); }
void Directory(const std::filesystem::path& save) { std::filesystem::create_directories(save / "inside"); }
// One byte over the limit, which is the smallest size that must be refused.
void TooLarge(const std::filesystem::path& save) {
  WriteBytes(save, std::string(Core::Data::k_MaxSaveFileBytes + 1, 'x'));
}
// The object is level 1 and takes five characters up to the first bracket, so level 2 opens at
// column 6 and level 17, the first one too many, at column 21.
void NestedTooDeep(const std::filesystem::path& save) {
  // About 40 KB, nested 20 000 deep: printed indented it would take gigabytes.
  Core::Data::Testing::WriteEncryptedText(save, "{\"x\":" + std::string(20000, '[') + std::string(20000, ']') + "}");
}
// A double ends near 1.8e308, so this number is valid JSON that the type cannot hold.
void NumberBeyondDouble(const std::filesystem::path& save) {
  Core::Data::Testing::WriteEncryptedText(save, R"({"currency":1e309})");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowRefuses,
    ::testing::Values(
        SpecialSave{"NamedPipe", &NamedPipe, "it is a named pipe, not a regular file"},
        SpecialSave{"EndlessDevice", &EndlessDevice, "it is a character device, not a regular file"},
        SpecialSave{"Directory", &Directory, "it is a directory, not a regular file"},
        SpecialSave{"TooLarge", &TooLarge, "the file is larger than 1048576 bytes, the limit for this file"},
        SpecialSave{"NestedTooDeep", &NestedTooDeep,
                    "the saved text is nested deeper than the limit of a save (16 levels) at line 1, column 21"},
        SpecialSave{"NumberBeyondDouble", &NumberBeyondDouble, "the saved text cannot be read: it holds a number too large for a double"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that would be clamped is no failure: the command still returns 0 and puts the warning on
// the error stream. 99999999999 is beyond the int limit of 2147483647.
TEST_F(SaveFileCommands, ShowSaysWhenTheGameWouldClampAValue) {
  Core::Data::Testing::WriteEncryptedText(SavePath(), R"({"currency":99999999999})");
  EXPECT_EQ(ShowSaveFile(out, err), 0);
  EXPECT_NE(err.str().find("Warning: the game would change this save when loading it: "), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("clamped to 2147483647"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace TowerDefense::Game::Testing
