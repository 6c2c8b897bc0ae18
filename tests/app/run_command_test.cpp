// `drakeward run` as a process: what it prints, when it stops, which options it takes where.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

struct Result {
  std::string out;  // stdout and stderr
  int status = -1;
};

class RunCommandTest : public ::testing::Test {
 protected:
  // Runs drakeward with `arguments` (trusted test text, passed through the shell) and a data
  // directory of its own.
  Result Drakeward(const std::string& arguments) {
    const std::string command = std::string(DRAKEWARD_EXECUTABLE) + " " + arguments + " --data-dir " +
                                m_DataDir.string() + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  // The number after `label` on the last line that has it, or -1.
  static int LastNumberAfter(const std::string& out, const std::string& label) {
    const std::regex pattern(label + R"((-?\d+))");
    int value = -1;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), pattern); it != std::sregex_iterator(); ++it)
      value = std::stoi((*it)[1]);
    return value;
  }

  ~RunCommandTest() override { std::filesystem::remove_all(m_DataDir); }

  std::filesystem::path m_DataDir = std::filesystem::temp_directory_path() /
                                    ("drakeward_run_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(RunCommandTest, TheOutcomeComesAfterTheLastKillsLootAndEndsTheRun) {
  const Result run = Drakeward("run --scene TD_Defended --seconds 200 --start-waves --seed 1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::HasSubstr("Outcome: level won"));
  // Nothing is paid after the outcome in a run that stops there: its currency is the final one.
  const int atOutcome = LastNumberAfter(run.out, "currency ");
  EXPECT_GT(atOutcome, 0);
  EXPECT_EQ(atOutcome, LastNumberAfter(run.out, "Currency: ")) << run.out;
  // Won with the home base untouched: every agent its waves spawned was killed, and counted.
  std::ifstream scene("data/scenes/TD_Defended.json");
  const std::string text((std::istreambuf_iterator<char>(scene)), std::istreambuf_iterator<char>());
  int spawned = 0;
  for (std::size_t at = text.find("\"agentConfiguration\""); at != std::string::npos;
       at = text.find("\"agentConfiguration\"", at + 1))
    ++spawned;
  EXPECT_GT(spawned, 0);
  EXPECT_THAT(run.out, ::testing::HasSubstr("home bases' health 100,"));
  EXPECT_EQ(LastNumberAfter(run.out, "Kills: "), spawned);
  EXPECT_THAT(run.out, ::testing::Not(::testing::HasSubstr("Stopped after 12000 frames")));
}

TEST_F(RunCommandTest, KeepRunningGoesOnAfterTheOutcome) {
  const Result run = Drakeward("run --scene TD_Defended --seconds 60 --start-waves --seed 1 --keep-running");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::HasSubstr("Outcome: level won"));
  // Every frame is stepped; the end screen stops game time, so the game clock stays at the outcome.
  EXPECT_THAT(run.out, ::testing::HasSubstr("Stopped after 3600 frames ("));
}

TEST_F(RunCommandTest, ARunEndingBeforeTheOutcomeListsTheAgentsInPlay) {
  const Result run = Drakeward("run --scene TD_Defended --seconds 8 --start-waves --seed 1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::HasSubstr("No outcome yet: state SpawningEnemies"));
  EXPECT_THAT(run.out, ::testing::ContainsRegex(R"(  Agent "\w+" at \(.*\): \w+, heading for node "\w+", path \w+)"));
}

TEST_F(RunCommandTest, QuietPrintsOnlyWarningsAndErrors) {
  Result run = Drakeward("run --scene TD_Defended --seconds 60 --start-waves --seed 1 --quiet");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  run = Drakeward("run --scene TD_Defended --seconds 1 --seed 1 --quiet --place Nope@0,0");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, ::testing::HasSubstr("--place: Nope@0,0: no tower named \"Nope\""));
  EXPECT_THAT(run.out, ::testing::Not(::testing::HasSubstr("Random seed")));
}

TEST_F(RunCommandTest, ProgramOptionsAreTakenAfterTheSubcommandAndListedInItsHelp) {
  const std::string content = std::filesystem::absolute("data").string();
  Result run = Drakeward("run --content " + content + " --scene Sample --seconds 1 --seed 1");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::HasSubstr("Scene \"Sample\" loaded"));
  run = Drakeward("run --content /nonexistent --scene Sample --seconds 1");
  EXPECT_EQ(run.status, 1) << run.out;
  run = Drakeward("run --help");
  EXPECT_THAT(run.out, ::testing::HasSubstr("--content"));
  EXPECT_THAT(run.out, ::testing::HasSubstr("--data-dir"));
}

TEST_F(RunCommandTest, TheRunnerPilotPlaysFromTheStartScreenToGameOverAndARestartKeepingTheBestScore) {
  Result first = Drakeward("run --scene Runner --autopilot --runner-dodge 6 --seed 3");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_THAT(first.out, ::testing::HasSubstr("Start screen: pressing PLAY"));
  EXPECT_THAT(first.out, ::testing::HasSubstr("Play state: Prepare -> Playing"));
  EXPECT_THAT(first.out, ::testing::HasSubstr("Play state: Playing -> GameOver"));
  EXPECT_THAT(first.out, ::testing::HasSubstr("NEW BEST SCORE!"));
  EXPECT_THAT(first.out, ::testing::HasSubstr("Restarted run playing, score 0"));
  EXPECT_THAT(first.out, ::testing::HasSubstr("Runner pilot: 1 crash(es), 1 game over(s), restart played"));
  const int firstScore = LastNumberAfter(first.out, "Game over screen shown: score ");
  EXPECT_GT(firstScore, 20) << "the pilot dodges for 6 s before it crashes";

  // A second session on the same data keeps the best score.
  Result second = Drakeward("run --scene Runner --autopilot --runner-dodge 1 --seed 3");
  ASSERT_EQ(second.status, 0) << second.out;
  EXPECT_EQ(LastNumberAfter(second.out, "best score "), firstScore);
  EXPECT_THAT(second.out, ::testing::Not(::testing::HasSubstr("NEW BEST SCORE!")));
}

}  // namespace
