/*
 * Backs up a file more often than KeepBackup() keeps copies, with new contents each time, and
 * checks that the newest ones survive in order of age while the file itself is untouched.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/platform/backup_files.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(KeepBackup, KeepsTheLastFewEachUnderItsOwnNameAndTheFileInPlace) {
  const fs::path directory = fs::temp_directory_path() / ("drakeward-backups-" + std::to_string(::getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  const fs::path file = directory / "save";
  // Two rounds more than are kept, so the two oldest contents must have been dropped by the end.
  for (int start = 1; start <= host::k_KeptBackups + 2; ++start) {
    std::ofstream(file, std::ios::trunc) << "start " << start;
    const host::BackupResult result = host::KeepBackup(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_FALSE(result.moved);
    EXPECT_EQ(result.backup, directory / "save.bad");
    EXPECT_EQ(Read(file), "start " + std::to_string(start)) << "the file stays in place";
    fs::remove(file);  // what the atomic rename of a new file does to the old name
  }
  // Age 0 is the newest. If three were kept, `last` would be 5 and ages 0, 1 and 2 would hold
  // "start 5", "start 4" and "start 3".
  const int last = host::k_KeptBackups + 2;
  for (int age = 0; age < host::k_KeptBackups; ++age)
    EXPECT_EQ(Read(host::BackupPath(file, age)), "start " + std::to_string(last - age)) << "age " << age;
  EXPECT_FALSE(fs::exists(host::BackupPath(file, host::k_KeptBackups)));
  fs::remove_all(directory);
}

}  // namespace
