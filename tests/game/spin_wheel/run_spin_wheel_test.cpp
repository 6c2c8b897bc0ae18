// `drakeward run` from the main menu's start page to the SpinWheel scene with scripted networks and
// a scripted player: the free spin, then an advert for a second spin. An advert watched to the end
// pays the second spin; one closed early pays nothing. The prizes are in the save afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

struct Scenario {
  std::string_view name;
  std::string_view adsFile;
  int prizes;  // spins that landed
};

class RunSpinWheelTest : public ::testing::TestWithParam<Scenario> {
 protected:
  RunSpinWheelTest()
      : m_DataDir(std::filesystem::temp_directory_path() / ("drakeward_run_wheel_test_" + std::string(GetParam().name))) {
    std::filesystem::remove_all(m_DataDir);
  }
  ~RunSpinWheelTest() override { std::filesystem::remove_all(m_DataDir); }

  std::string Run(const std::string& arguments, int& status) const {
    const std::string command =
        std::string(DRAKEWARD_EXECUTABLE) + " " + arguments + " --data-dir " + m_DataDir.string() + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int result = pclose(pipe);
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
  }

 private:
  std::filesystem::path m_DataDir;
};

TEST_P(RunSpinWheelTest, PaysTheFreeSpinAndTheAdvertSpinOnlyWhenWatched) {
  int status = -1;
  const std::string out = Run(std::string("run --scene MainMenu --seconds 24 --seed 5 --ads tests/ads/files/") +
                                  std::string(GetParam().adsFile) +
                                  " --script tests/game/spin_wheel/files/free_and_advert_spin.json",
                              status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("[ADS] rewarded advert from AdMob on screen"));
  // Every prize of these wheels is coins or nothing: add up what the wheel says it paid.
  const std::regex prize(R"(Wheel prize: index \d+, label "(\d+) Coins", amount (\d+))");
  int prizes = 0, coins = 0;
  for (std::sregex_iterator it(out.begin(), out.end(), prize), end; it != end; ++it) {
    ++prizes;
    coins += std::stoi((*it)[2]);
  }
  const std::regex nothing(R"(Wheel prize: index \d+, label "Try Again")");
  prizes += static_cast<int>(std::distance(std::sregex_iterator(out.begin(), out.end(), nothing), std::sregex_iterator()));
  EXPECT_EQ(prizes, GetParam().prizes) << out;

  const std::string save = Run("save show", status);
  ASSERT_EQ(status, 0) << save;
  EXPECT_THAT(save, ::testing::HasSubstr("\"currency\": " + std::to_string(100 + coins))) << save;
}

INSTANTIATE_TEST_SUITE_P(Table, RunSpinWheelTest,
                         ::testing::Values(Scenario{"Watched", "fill.json", 2},
                                           Scenario{"ClosedEarly", "closed_early.json", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
