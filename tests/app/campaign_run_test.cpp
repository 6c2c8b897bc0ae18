// The campaign's tower-defence levels played end to end by `drakeward run`: a layout of towers bought
// with the starting money holds every wave, no towers at all lose the level, and a win is stored in
// the save under the level's number in the story list (a loss with no stars), and a win's next-level
// button opens the story's next level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

struct CampaignCase {
  const char* name;
  const char* scene;
  const char* levelId;
  const char* towers;  // --place options
  bool won;
  const char* endScreen;
};

class CampaignRun : public ::testing::TestWithParam<CampaignCase> {
 protected:
  // Runs drakeward with `arguments` (trusted test text, passed through the shell) and a data
  // directory of its own; returns stdout and stderr, and the exit status in `status`.
  std::string Drakeward(const std::string& arguments, int& status) {
    const std::string command = std::string(DRAKEWARD_EXECUTABLE) + " " + arguments + " --data-dir " +
                                m_DataDir.string() + " 2>&1";
    std::string out;
    status = -1;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int result = pclose(pipe);
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
  }

  ~CampaignRun() override { std::filesystem::remove_all(m_DataDir); }

  std::filesystem::path m_DataDir =
      std::filesystem::temp_directory_path() /
      ("drakeward_campaign_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       GetParam().name);
};

// The winning layouts: lasers on both sides of the road where the routes meet (cost 550 of Cinder
// Keep's 550, 770 of Obsidian Throne's 800).
constexpr const char* k_CinderKeepLayout =
    "--place Laser@7,-3 --place Laser@10,-3 --place Laser@7,3 --place Laser@10,3 --place Laser@13,4";
constexpr const char* k_ObsidianThroneLayout =
    "--place Laser@12,-3 --place Laser@12,3 --place Laser@15,-3 --place Laser@15,3 --place Laser@12,7 "
    "--place Laser@12,-7 --place Laser@12,-11";

TEST_P(CampaignRun, EndsWithItsOutcomeAndStoresAWinUnderTheLevelNumber) {
  const CampaignCase& c = GetParam();
  int status = -1;
  const std::string run = Drakeward(std::string("run --scene ") + c.scene +
                                        " --seconds 400 --start-waves --speed 32 --seed 1 " + c.towers,
                                    status);
  ASSERT_EQ(status, 0) << run;
  EXPECT_THAT(run, ::testing::Not(::testing::HasSubstr("--place:"))) << "every tower was bought and placed";
  EXPECT_THAT(run, ::testing::HasSubstr(c.won ? "Outcome: level won" : "Outcome: level lost")) << run;
  EXPECT_THAT(run, ::testing::HasSubstr(std::string("End screen: \"") + c.endScreen));
  EXPECT_THAT(run, ::testing::Not(::testing::HasSubstr("ERROR ")));

  const std::string save = Drakeward("save show", status);
  ASSERT_EQ(status, 0) << save;
  // A level played to its end is stored with its stars: at least one for a win, none for a loss.
  const std::regex record(std::string(R"re("id": ")re") + c.levelId + R"re(",\s*"numberOfStars": (\d))re");
  std::smatch stars;
  ASSERT_TRUE(std::regex_search(save, stars, record)) << save;
  if (c.won)
    EXPECT_GE(std::stoi(stars[1]), 1) << save;
  else
    EXPECT_EQ(std::stoi(stars[1]), 0) << save;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CampaignRun,
    ::testing::Values(CampaignCase{"CinderKeepHeld", "Level3", "3", k_CinderKeepLayout, true, "CINDER KEEP COMPLETE!"},
                      CampaignCase{"CinderKeepUndefended", "Level3", "3", "", false, "CINDER KEEP FAILED!"},
                      CampaignCase{"ObsidianThroneHeld", "Level5", "5", k_ObsidianThroneLayout, true,
                                   "OBSIDIAN THRONE COMPLETE!"},
                      CampaignCase{"ObsidianThroneUndefended", "Level5", "5", "", false, "OBSIDIAN THRONE FAILED!"}),
    [](const ::testing::TestParamInfo<CampaignCase>& info) { return std::string(info.param.name); });

// Won, the end screen's next-level button loads the story's level 4 and stores its number for its result.
TEST(CampaignNextLevel, CinderKeepWonLeadsToTheFourthStoryLevel) {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                        ("drakeward_campaign_next_" +
                                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const std::filesystem::path script = dataDir / "next.json";
  std::filesystem::create_directories(dataDir);
  std::ofstream(script) << R"([{"at": 130.0, "click": "EndScreen/Panel/Buttons/NextLevel/Button"}])";
  const std::string command = std::string(DRAKEWARD_EXECUTABLE) +
                              " run --scene Level3 --seconds 140 --keep-running --start-waves --speed 32 --seed 1 " +
                              k_CinderKeepLayout + " --script " + script.string() + " --data-dir " + dataDir.string() +
                              " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  EXPECT_THAT(out, ::testing::HasSubstr("Outcome: level won"));
  EXPECT_THAT(out, ::testing::HasSubstr("hits \"EndScreen/Panel/Buttons/NextLevel/Button\"")) << out;
  // Cinder Keep's towers went with their scene; the dragon level is on screen, and on a first play
  // (a fresh data directory) it opens on its controls tutorial.
  EXPECT_THAT(out, ::testing::HasSubstr("(gone)"));
  EXPECT_THAT(out, ::testing::HasSubstr("Canvas/Tutorial/Popup/Message"));
  std::ifstream prefs(dataDir / "prefs.json");
  const std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, ::testing::ContainsRegex(R"("LevelNumber": 3)")) << text;
  std::filesystem::remove_all(dataDir);
}

}  // namespace
