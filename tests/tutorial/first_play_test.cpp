// End to end, as a player runs the game: a first play of Level1 walks through the whole controls
// tutorial by scripted input (keyboard and clicks), and a second play from the same data directory
// shows no tutorial.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class FirstPlayTest : public ::testing::Test {
 protected:
  // Runs drakeward with `arguments` (trusted test text, passed through the shell) in this test's data directory.
  std::string Drakeward(const std::string& arguments) {
    const std::string command =
        std::string(DRAKEWARD_EXECUTABLE) + " " + arguments + " --data-dir " + m_DataDir.string() + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
  }
  ~FirstPlayTest() override { std::filesystem::remove_all(m_DataDir); }

  std::filesystem::path m_DataDir =
      std::filesystem::temp_directory_path() /
      ("drakeward_first_play_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
};

TEST_F(FirstPlayTest, TheFirstPlayTeachesEveryControlInOrderAndTheSecondShowsNoTutorial) {
  using ::testing::ContainsRegex;
  using ::testing::HasSubstr;
  using ::testing::Not;
  const std::string first =
      Drakeward("run --scene Level1 --seconds 12 --script tests/tutorial/level1_tutorial_script.json");
  EXPECT_THAT(first, HasSubstr("[TUTORIAL] shown at entry 0 of 11")) << first;
  // Every step in the order of the level's list, each begun after the input of the one before.
  EXPECT_THAT(first, ContainsRegex("step Joystick[^$]*key \"w\"[^$]*step DodgeR[^$]*key \"e\"[^$]*step DodgeL[^$]*"
                                   "key \"q\"[^$]*step Waiting[^$]*step Jump[^$]*key \"space\"[^$]*step Fly[^$]*"
                                   "key \"f\"[^$]*step Waiting[^$]*step Sprint[^$]*key \"left shift\"[^$]*step Melee"
                                   "[^$]*key \"j\"[^$]*step FireBtn[^$]*key \"k\"[^$]*step FireMode[^$]*key \"tab\""
                                   "[^$]*step Waiting[^$]*Finish[^$]*closed, stored step 11[^$]*step Done"))
      << first;
  // The countdown held while the tutorial ran; the HUD and every control are back.
  EXPECT_THAT(first, HasSubstr("Canvas/HUD/Time: \"2m 30s \""));
  for (const char* button : {"Jump", "Fly", "Sprint", "Melee", "Fire", "FireMode"})
    EXPECT_THAT(first, HasSubstr(std::string("Canvas/Controls/") + button + "/Label")) << button;

  const std::string second = Drakeward("run --scene Level1 --seconds 2");
  EXPECT_THAT(second, Not(HasSubstr("[TUTORIAL] shown"))) << second;
  EXPECT_THAT(second, HasSubstr("[TUTORIAL] step Done")) << second;
}

}  // namespace
