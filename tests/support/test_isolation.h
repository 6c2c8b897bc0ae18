#pragma once
// What keeps one test from another, and from the machine it runs on: a data directory of its own
// and a random seed of its own that a failure names.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/core/random.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, made the data directory (the save file, the
// preferences and their lock go there) while it lives; it goes with everything in it afterwards.
class TestDataDirectory {
 public:
  TestDataDirectory() {
    static std::atomic<int> counter{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("drakeward-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
    host::Application::SetDataDirectory(m_Path);
    host::PlayerPrefs::Load(m_Path / "prefs.json");
  }
  ~TestDataDirectory() {
    host::PlayerPrefs::Load(m_Path / "prefs.json");  // nothing left over for the exit save
    host::Application::SetDataDirectory({});
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TestDataDirectory(const TestDataDirectory&) = delete;
  TestDataDirectory& operator=(const TestDataDirectory&) = delete;

  const std::filesystem::path& path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

// Seeds host::Random for the running test: from DRAKEWARD_TEST_SEED when set, else from the test's
// full name, so every run of a test draws the same numbers and different tests draw different ones.
// While it lives, every failure the test reports names the seed.
class TestSeed {
 public:
  TestSeed()
      : m_Seed(Choose()),
        m_Trace(__FILE__, __LINE__,
                "random seed " + std::to_string(m_Seed) + " (DRAKEWARD_TEST_SEED=" + std::to_string(m_Seed) +
                    " repeats it)") {
    host::Random::InitState(m_Seed);
  }

  std::uint32_t value() const { return m_Seed; }

 private:
  static std::uint32_t Choose() {
    if (const char* chosen = std::getenv("DRAKEWARD_TEST_SEED"); chosen && *chosen)
      return static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10));
    std::string name = "?";
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
      name = std::string(test->test_suite_name()) + "." + test->name();
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }

  std::uint32_t m_Seed;
  ::testing::ScopedTrace m_Trace;
};

}  // namespace testing_support
