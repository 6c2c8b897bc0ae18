#pragma once
// InputScript: a timed list of inputs, read from a small JSON file, that replays a session headless
// (`drakeward run --script FILE`) or drives scene tests. The file is a list of entries:
//
//   [ {"at": 0.5, "click": [640, 360]},                       // left click at a screen point
//     {"at": 1.0, "click": "Canvas/Menu/PlayButton"},         // ... or on a widget, by entity path
//     {"at": 1.2, "click": [20, 20], "button": "right", "hold": 0.5},
//     {"at": 1.5, "key": "escape"},                           // press and release (after "hold" s)
//     {"at": 2.0, "drag": {"from": "Canvas/Slider/Handle", "to": [900, 200], "seconds": 0.5}},
//     {"at": 3.0, "tap": [300, 400], "finger": 1},            // a touch
//     {"at": 3.5, "drag": {"from": [300, 400], "to": [600, 400], "touch": true}},
//     {"at": 4.0, "move": [100, 100]},                        // move the mouse there
//     {"at": 4.5, "scroll": -2, "over": "Canvas/List"} ]      // wheel notches (+ away from the user)
//
// "at" is seconds of unscaled time since the scene started. Points are screen pixels with the
// origin at the bottom-left, y up. An entity path ("Root/Child/...") names a widget; it is turned
// into the centre of its screen rectangle when the entry plays, so the widget may appear later.
// Every transition takes at least one frame, so a click is seen as a press and then a release.
//
// Loading checks every entry and reports problems as InputScriptError naming the file and the
// entry ("ui.json: entry [3]: \"drag.seconds\": expected a number ≥ 0, found \"fast\"").

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "host/input/input_event.h"

namespace host {

class InputSystem;

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A place on screen: a point, or the entity path of a widget.
struct ScriptPlace {
  std::optional<glm::vec2> point;
  std::string path;
  std::string Describe() const;
};

struct InputScriptEntry {
  enum class Kind { Click, Tap, Key, Drag, Move, Scroll };

  std::size_t index = 0;  // position in the file
  double at = 0.0;        // seconds of unscaled time
  Kind kind = Kind::Click;
  ScriptPlace place;      // click, tap, move, scroll ("over"), drag ("from")
  ScriptPlace to;         // drag
  MouseButton button = MouseButton::Left;
  KeyCode key = KeyCode::None;
  bool touch = false;     // tap, and drags with "touch": true
  int finger = 0;
  float hold = 0.0f;      // seconds between press and release (0: the next frame)
  float seconds = 0.3f;   // drag duration
  glm::vec2 scroll{0.0f};

  std::string_view kindName() const;
};

class InputScript {
 public:
  // Throws InputScriptError naming the file (and the entry) for anything that does not read.
  static InputScript Load(const std::filesystem::path& file);
  static InputScript Parse(const nlohmann::json& json, std::string fileName);

  const std::string& fileName() const { return m_FileName; }
  // Sorted by "at"; entries with the same time keep their order in the file.
  const std::vector<InputScriptEntry>& entries() const { return m_Entries; }

 private:
  std::string m_FileName;
  std::vector<InputScriptEntry> m_Entries;
};

// Turns an entity path into the screen point to press (the UI's answer: the centre of the widget's
// rectangle), or nothing when no such active widget exists.
using ScriptPlaceResolver = std::function<std::optional<glm::vec2>(std::string_view path)>;

class InputScriptPlayer {
 public:
  InputScriptPlayer(InputScript script, ScriptPlaceResolver resolver);

  // Feeds into `input` everything that is due at `time` (seconds of unscaled time). Call once before
  // every frame. Throws InputScriptError naming the file and entry when a widget path does not
  // resolve at the time its entry plays.
  void Feed(InputSystem& input, double time);

  bool finished() const { return m_Next >= m_Script.entries().size() && m_Active.empty(); }
  std::size_t startedCount() const { return m_Next; }
  const InputScript& script() const { return m_Script; }

  // Called as each entry starts, with the screen point it acts on (for the runner's log).
  std::function<void(const InputScriptEntry&, glm::vec2 point)> onStarted;

 private:
  struct Active {
    const InputScriptEntry* entry;
    glm::vec2 from{0.0f}, to{0.0f};
    bool released = false;
  };
  glm::vec2 Resolve(const InputScriptEntry& entry, const ScriptPlace& place) const;
  void Start(InputSystem& input, const InputScriptEntry& entry, double time);
  // Advances an entry that lasts; true when it is done.
  bool Continue(InputSystem& input, Active& active, double time);

  InputScript m_Script;
  ScriptPlaceResolver m_Resolver;
  std::size_t m_Next = 0;
  std::vector<Active> m_Active;
};

}  // namespace host
