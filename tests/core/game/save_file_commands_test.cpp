/*
 * Runs the commands that show and reset the save file against real files in the fixture's
 * directory. Both take an output and an error stream and return 0 on success; showing returns 1
 * when the save is missing or unreadable. The tests write a save through the fixture, run a
 * command, then check the streams and the bytes left on disk. Showing keeps its output stream for
 * the JSON alone and reports the path on the error stream, so the output can be parsed whole.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "core/game/save_file_commands.h"
#include "game_manager_fixture.h"

namespace TowerDefense::Game::Testing {
namespace {

// The tools need no engine, but share the fixture's data directory and device identifier.
class SaveFileCommands : public GameManagerTest {
 protected:
  std::ostringstream out, err;
};

TEST_F(SaveFileCommands, ShowPrintsTheDecryptedSaveAndWhereItIs) {
  Store store;
  store.currency = 777;
  store.CompleteLevel("1", 2);
  MakeSaver().Save(store);

  EXPECT_EQ(ShowSaveFile(out, err), 0);
  // Both sides are parsed first, so spacing and key order do not matter, while a missing or extra
  // field still fails.
  EXPECT_EQ(nlohmann::json::parse(out.str()),
            nlohmann::json::parse(R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":777,
                                      "QualityLevel":0,"completedLevels":[{"id":"1","numberOfStars":2}]})"));
  EXPECT_NE(err.str().find(SavePath().string()), std::string::npos) << err.str();
  // The device identifier must appear in neither stream.
  EXPECT_EQ((out.str() + err.str()).find(k_DeviceIdentifier), std::string::npos);
}

TEST_F(SaveFileCommands, ShowReportsAMissingOrUnreadableSaveAndLeavesItAlone) {
  EXPECT_EQ(ShowSaveFile(out, err), 1);
  EXPECT_NE(err.str().find("There is no save file yet"), std::string::npos) << err.str();

  WriteBytes(SavePath(), "0123456789");
  // The stream still holds the message of the first call, so it is emptied before the second is
  // checked.
  err.str("");
  EXPECT_EQ(ShowSaveFile(out, err), 1);
  EXPECT_NE(err.str().find("The save cannot be read"), std::string::npos) << err.str();
  EXPECT_EQ(ReadBytes(SavePath()), "0123456789");
  EXPECT_TRUE(out.str().empty());
}

TEST_F(SaveFileCommands, ResetMovesTheSaveAsideAndWritesTheDefaults) {
  Store store;
  store.currency = 5000;
  MakeSaver().Save(store);
  // The raw bytes are kept so that the file moved aside can be compared exactly.
  const std::string old = ReadBytes(SavePath());

  EXPECT_EQ(ResetSaveFile(out, err), 0);
  EXPECT_EQ(ReadBytes(m_Directory / "save.bad"), old);
  EXPECT_EQ(SavedStore(), Store{});
  EXPECT_NE(out.str().find((m_Directory / "save.bad").string()), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Wrote the default save to " + SavePath().string()), std::string::npos) << out.str();

  // Without a save there is nothing to move.
  std::filesystem::remove(SavePath());
  // The copy from the first reset has to go as well, or the check that no new one appears would
  // fail.
  std::filesystem::remove(m_Directory / "save.bad");
  out.str("");
  EXPECT_EQ(ResetSaveFile(out, err), 0);
  EXPECT_FALSE(std::filesystem::exists(m_Directory / "save.bad"));
  EXPECT_EQ(SavedStore(), Store{});
}

}  // namespace
}  // namespace TowerDefense::Game::Testing
