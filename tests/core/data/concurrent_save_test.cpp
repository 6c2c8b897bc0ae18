// Several processes on one save file at once: two writers saving as fast as they can while the
// test reads the file over and over. Every read must see a whole save (the one or the other
// writer's), every save must succeed, and no temporary file may be left behind.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "save_test_support.h"

namespace Core::Data {
namespace {

using Testing::Saver;
using Testing::Store;
using Testing::k_DeviceIdentifier;

constexpr auto k_Duration = std::chrono::seconds(2);

// Saves stores whose gold is `writer` + a multiple of 10 until the time is up; exits 0 when
// every save succeeded.
[[noreturn]] void Writer(const std::filesystem::path& path, int writer) {
  Saver saver({path}, std::string(k_DeviceIdentifier));
  Store store = Testing::SampleStore();
  int failures = 0;
  const auto end = std::chrono::steady_clock::now() + k_Duration;
  for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
    store.currency = writer + 10 * i;
    try {
      saver.Save(store);
    } catch (const std::exception&) {
      ++failures;
    }
  }
  ::_exit(failures == 0 ? 0 : 1);
}

TEST(ConcurrentSaves, TwoProcessesSavingAtOnceNeverLeaveABadSave) {
  Testing::TempDirectory directory;
  const std::filesystem::path path = directory / "save";
  Saver({path}, std::string(k_DeviceIdentifier))
      .Save(Testing::SampleStore());

  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) Writer(path, w + 1);
  }

  Saver reader({path}, std::string(k_DeviceIdentifier));
  int reads = 0, badReads = 0;
  bool sawFirst = false, sawSecond = false;
  const auto end = std::chrono::steady_clock::now() + k_Duration;
  while (std::chrono::steady_clock::now() < end) {
    Store store;
    try {
      ++reads;
      if (!reader.Load(store)) ++badReads;
      const int writer = store.currency % 10;
      sawFirst = sawFirst || writer == 1;
      sawSecond = sawSecond || writer == 2;
      if (store.completedLevels != Testing::SampleStore().completedLevels) ++badReads;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "read " << reads << ": " << error.what();
      ++badReads;
    }
  }
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
  }
  EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
  EXPECT_TRUE(sawFirst && sawSecond) << "both writers got through";
  EXPECT_EQ(Testing::FileNames(directory.path()), std::vector<std::string>{"save"});
}

}  // namespace
}  // namespace Core::Data
