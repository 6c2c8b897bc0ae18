/*
 * Checks how timed input scripts are read and played back. The parsing tests pass JSON text to the
 * script class and look for fragments of the error message, or inspect the entries that result.
 * The playback fixture gives a parsed script to a player, which feeds the engine's input system,
 * and writes down what that system reports. Within each frame the order matters: the script is fed
 * first, the engine steps next, and the state is read last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "host/input/input_script.h"
#include "host/input/input_system.h"
#include "support/engine_fixture.h"

using ::testing::HasSubstr;

namespace {

// The message is a fragment, not the whole text, so a row can check just the part that matters to
// it.
struct BadScript {
  std::string name, json, message;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

// A row's text must be well-formed JSON, since an error from nlohmann's own parser is not an
// InputScriptError and would pass this catch. FAIL is reached only when nothing was thrown.
TEST_P(InputScriptErrors, NameTheFileTheEntryAndTheField) {
  try {
    host::InputScript::Parse(nlohmann::json::parse(GetParam().json), "bug.json");
    FAIL() << "expected an InputScriptError";
  } catch (const host::InputScriptError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

// The rows on size use numbers that JSON reads without trouble but the target type cannot hold: a
// float ends near 3.4e38, so 1e39 is too large, and 4294967296 is 2 to the power 32, beyond a
// 32-bit int. BadPoint puts a good entry first to show that the index in the message is the
// entry's place in the list.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadScript{"NotAList", R"({"at": 1})", "bug.json: expected a list of timed inputs"},
        BadScript{"MissingTime", R"([{"click": [1, 2]}])", "bug.json: entry [0]: \"at\" (the time in seconds) is missing"},
        BadScript{"NegativeTime", R"([{"at": -1, "key": "a"}])", "entry [0]: \"at\": expected a number of seconds ≥ 0, found -1"},
        BadScript{"NoKind", R"([{"at": 1}])", "entry [0]: needs exactly one of \"click\""},
        BadScript{"TwoKinds", R"([{"at": 1, "click": [1, 2], "key": "a"}])", "needs exactly one of"},
        BadScript{"BadPoint", R"([{"at": 0, "key": "a"}, {"at": 1, "click": [1]}])",
                  "bug.json: entry [1]: \"click\": expected a point [x, y] or an entity path, found a list"},
        BadScript{"UnknownKey", R"([{"at": 0, "key": "hyper"}])", "entry [0]: \"key\": expected a key name"},
        BadScript{"BadDragSeconds", R"([{"at": 0, "drag": {"from": [0, 0], "to": "A/B", "seconds": "fast"}}])",
                  "entry [0]: \"drag.seconds\": expected a number of seconds ≥ 0, found \"fast\""},
        BadScript{"DragWithoutEnd", R"([{"at": 0, "drag": {"from": [0, 0]}}])", "\"drag\" needs \"from\" and \"to\""},
        BadScript{"UnknownField", R"([{"at": 0, "tap": [1, 1], "fingers": 2}])", "entry [0]: unknown key \"fingers\""},
        BadScript{"HoldBeyondAFloat", R"([{"at": 0, "key": "a", "hold": 1e300}])",
                  "entry [0]: \"hold\": expected a number of seconds ≥ 0, found 1e+300"},
        BadScript{"PointBeyondAFloat", R"([{"at": 0, "click": [0, -1e39]}])", "entry [0]: \"click\": expected a point"},
        BadScript{"ScrollBeyondAFloat", R"([{"at": 0, "scroll": 1e39}])", "entry [0]: \"scroll\": expected wheel notches"},
        BadScript{"FingerBeyondAnInt", R"([{"at": 0, "tap": [1, 1], "finger": 4294967296}])",
                  "entry [0]: \"finger\": expected a finger id"},
        BadScript{"BadButton", R"([{"at": 0, "click": [1, 1], "button": 4}])", "\"button\": expected \"left\", \"right\" or \"middle\""}),
    [](const auto& info) { return info.param.name; });

// A double ends near 1.8e308, so here the JSON library itself gives up. It raises out_of_range,
// not parse_error, and loading has to turn that into the script's own error with the file's path
// in front.
TEST(InputScript, ANumberTooLargeForADoubleIsAnErrorOfTheFile) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "drakeward-overflow-script.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(file) << R"([{"at": 111E11111111111111111, "key": "a"}])";
  try {
    host::InputScript::Load(file);
    FAIL() << "expected an InputScriptError";
  } catch (const host::InputScriptError& error) {
    EXPECT_THAT(error.what(), HasSubstr(file.string() + ": not valid JSON:"));
    EXPECT_THAT(error.what(), HasSubstr("number overflow"));
  }
  std::filesystem::remove(file);
}

TEST(InputScript, EveryBadEntryIsReportedAtOnceAndEntriesAreSortedByTime) {
  try {
    host::InputScript::Parse(nlohmann::json::parse(R"([{"at": "x", "key": "a"}, {"at": 1, "key": "a"}, {"at": 2}])"), "b.json");
    FAIL();
  } catch (const host::InputScriptError& error) {
    EXPECT_THAT(error.what(), HasSubstr("b.json: entry [0]"));
    // The leading line break shows that both faults are in one message, each on its own line;
    // entry 1 is valid and lies between them.
    EXPECT_THAT(error.what(), HasSubstr("\nb.json: entry [2]"));
  }
  // The times 2, 1, 2 become a, b, c: the earliest comes first, and the two entries at 2 keep the
  // order they have in the list.
  const host::InputScript script = host::InputScript::Parse(
      nlohmann::json::parse(R"([{"at": 2, "key": "b"}, {"at": 1, "key": "a"}, {"at": 2, "key": "c"}])"), "s.json");
  ASSERT_EQ(script.entries().size(), 3u);
  EXPECT_EQ(script.entries()[0].key, host::KeyCode::A);
  EXPECT_EQ(script.entries()[1].key, host::KeyCode::B);
  // The index remains the entry's place in the source list, so messages can still point at it
  // after sorting.
  EXPECT_EQ(script.entries()[2].index, 2u);
}

class InputScriptPlayback : public testing_support::EngineTest {
 protected:
  host::InputSystem& input() { return host::InputSystem::Of(*engine); }
  // Plays a script frame by frame, noting what the left button and a key did in each frame.
  std::vector<std::string> Play(const std::string& json, int frames, float dt = 0.1f) {
    host::InputScriptPlayer player(host::InputScript::Parse(nlohmann::json::parse(json), "p.json"),
                                   [](std::string_view path) -> std::optional<glm::vec2> {
                                     // This stands in for looking up an entity on screen: one path
                                     // has a position, and every other path has none.
                                     if (path == "Canvas/Ok") return glm::vec2(70, 80);
                                     return std::nullopt;
                                   });
    std::vector<std::string> log;
    for (int i = 0; i < frames; ++i) {
      // Feeding comes before the step so that an entry due now shows up in this same frame's
      // state; a click at 0.0 is already in the first log line.
      player.Feed(input(), engine->time().unscaledTime);
      Step(1, dt);
      // The words are added in a fixed order, which the expected strings rely on, as in "release
      // space-up".
      std::string line;
      if (input().GetMouseButtonDown(0)) line += "press ";
      if (input().GetMouseButtonUp(0)) line += "release ";
      if (input().GetKeyDown(host::KeyCode::Space)) line += "space ";
      if (input().GetKeyUp(host::KeyCode::Space)) line += "space-up ";
      const glm::vec2 p = input().mousePosition();
      // The cast cuts off the fraction, so a position of 49.9 would be logged as 49.
      log.push_back(line + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    return log;
  }
};

// Each frame is 0.1 s. The click presses in frame 0 and releases in frame 1. At 0.3 the key and
// the drag begin together; at 0.4 the drag is halfway, at 50,20; at 0.5 the key's hold and the
// drag both end, giving one line with two releases.
TEST_F(InputScriptPlayback, ClicksKeysAndDragsBecomeFrameByFrameInput) {
  const auto log = Play(R"([
      {"at": 0.0, "click": "Canvas/Ok"},
      {"at": 0.3, "key": "space", "hold": 0.2},
      {"at": 0.3, "drag": {"from": [0, 0], "to": [100, 40], "seconds": 0.2}}])",
                        7);
  EXPECT_THAT(log, ::testing::ElementsAre("press 70,80", "release 70,80", "70,80", "press space 0,0", "50,20",
                                          "release space-up 100,40", "100,40"));
}

}  // namespace
