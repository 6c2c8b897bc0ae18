// `drakeward run` on the advert test bench with scripted networks and a scripted player who presses
// "Show rewarded" twice: what fill, no fill, slow fill, failure and a closed-early advert pay.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Runs the real executable once per scenario and judges it purely by its exit status and printed
// text. A row names the advert file passed to --ads, while scene, length, seed and player script
// stay the same, so differences in pay come from the networks. Run captures the output, Count
// turns it into a number of paid rewards, and the row's lines show which path led there.
struct Scenario {
  std::string_view name;
  std::string_view adsFile;
  int rewards;                          // "Reward callback!" lines
  std::vector<std::string_view> lines;  // lines the run must print
};

class RunAdsTest : public ::testing::TestWithParam<Scenario> {
 protected:
  // Stderr is folded into stdout so log lines from either stream can be matched. The data
  // directory is emptied before the run as well as after, so leftovers of an interrupted run can't
  // affect this one. If the pipe can't be opened, status keeps the caller's value, which is why
  // the caller starts it at -1.
  std::string Run(const std::string& arguments, int& status) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("drakeward_run_ads_test_" + std::string(GetParam().name));
    std::filesystem::remove_all(dataDir);
    const std::string command =
        std::string(DRAKEWARD_EXECUTABLE) + " " + arguments + " --data-dir " + dataDir.string() + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int result = pclose(pipe);
    // A process ended by a signal has no exit code; -1 makes the caller's check for 0 fail.
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    std::filesystem::remove_all(dataDir);
    return out;
  }
};

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  // Resuming one character after a match also counts overlapping ones: "aa" occurs twice in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST_P(RunAdsTest, PaysWhatTheNetworksAndThePlayerAllow) {
  int status = -1;
  const std::string out = Run(std::string("run --scene Ads_Demo --seconds 16 --seed 1 --ads tests/ads/files/") +
                                  std::string(GetParam().adsFile) + " --script tests/ads/files/press_rewarded_twice.json",
                              status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(Count(out, "Reward callback!"), GetParam().rewards) << out;
  for (std::string_view line : GetParam().lines) EXPECT_THAT(out, ::testing::HasSubstr(std::string(line))) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunAdsTest,
    ::testing::Values(
        Scenario{"Fill", "fill.json", 2,
                 {"AdManager.AdManager.ShowRewarded: Provider=AdMob", "[ADS] rewarded advert from AdMob on screen",
                  "AdapterAdMob.OnRewardedAdUserEarnedReward: Reward=Reward, Amount=1"}},
        Scenario{"NoFill", "no_fill.json", 0,
                 {"AdapterAdMob.OnRewardedAdFailedToLoad: Error=No fill.",
                  "AdapterBraskAds.OnBraskAdsFailedToLoad: Error=NO_FILL, Message=No fill for this placement.",
                  "Not ready."}},
        Scenario{"SlowFill", "slow_fill.json", 1, {"Not ready.", "AdapterAdMob.OnRewardedAdLoaded"}},
        Scenario{"Failure", "failure.json", 0,
                 {"AdapterBraskAds.OnInitializationFailed: Error=INTERNAL_ERROR, Message=The game ID is not known.",
                  "AdapterAdMob.OnRewardedAdFailedToLoad: Error=Network error.", "Not ready."}},
        Scenario{"ClosedEarly", "closed_early.json", 0,
                 {"[ADS] rewarded advert from AdMob on screen", "[ADS] advert closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
