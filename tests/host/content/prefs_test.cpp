/*
 * Checks that stored preferences survive a save and reload, and that an unreadable file is set
 * aside rather than lost. The store is static, so a test calls Load with its own file first to
 * point it there. The fixture gives each test a fresh directory and captures the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/log.h"
#include "host/prefs/player_prefs.h"

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~PrefsTest() override { std::filesystem::remove_all(dir); }
  // Member initialisers run before the constructor body, so the path is ready when the body clears
  // and creates the directory. The test name in it keeps the tests apart.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("drakeward-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path file = dir / "prefs.json";
  host::LogCapture log;
};

TEST_F(PrefsTest, ValuesSurviveASaveAndReload) {
  host::PlayerPrefs::Load(file);
  host::PlayerPrefs::SetInt("level", 3);
  host::PlayerPrefs::SetFloat("volume", 0.25f);
  host::PlayerPrefs::SetString("dragon", "Kestrane");
  host::PlayerPrefs::SetInt("gone", 1);
  host::PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(host::PlayerPrefs::Save());

  // Loading again makes the checks below read what was written to disk.
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("level"), 3);
  EXPECT_FLOAT_EQ(host::PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(host::PlayerPrefs::GetString("dragon"), "Kestrane");
  EXPECT_FALSE(host::PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(host::PlayerPrefs::GetInt("missing", 7), 7);
  // "level" was stored as an int, so reading it as a string falls back to the default.
  EXPECT_EQ(host::PlayerPrefs::GetString("level", "other type"), "other type");
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The closing braces are missing, so parsing fails. The temporary stream closes at the end of
  // this statement, which puts the text on disk before Load.
  std::ofstream(file) << "{\"int\": {\"level\": 3";
  host::PlayerPrefs::Load(file);
  EXPECT_FALSE(host::PlayerPrefs::HasKey("level"));
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.bad"));
  EXPECT_TRUE(log.Contains("prefs.json.bad")) << "the log says where the old file went";
  host::PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(host::PlayerPrefs::Save());
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("level"), 1);
}

}  // namespace
