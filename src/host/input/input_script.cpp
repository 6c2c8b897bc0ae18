/*
 * Reads a JSON list of timed inputs and plays it into an InputSystem as raw events. Load reads the
 * file and Parse checks each element, so format mistakes surface before playback, and then sorts
 * the entries by time. During playback Feed is called with the current time; it advances entries
 * in progress before starting those now due. Start sends the press, Continue sends the moves and
 * the release, and m_Active holds whatever lies between. Times passed to Feed should not run
 * backwards, as an entry once started is not started again.
 */
#include "host/input/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/input/input_system.h"

namespace host {
namespace {

using Json = nlohmann::json;
using Kind = InputScriptEntry::Kind;

// Scalars are shown by value, lists and objects just by kind, which keeps a message short however
// large the wrong value is.
std::string Describe(const Json& j) {
  if (j.is_string()) return "\"" + j.get<std::string>() + "\"";
  if (j.is_number() || j.is_boolean()) return j.dump();
  if (j.is_null()) return "null";
  if (j.is_array()) return "a list";
  return "an object";
}

// A problem with one field of one entry; the caller adds the file and the entry.
struct EntryError {
  // Not derived from std::exception, so a handler for that type won't catch it; Parse catches it
  // by its own type.
  std::string message;
};

// Being [[noreturn]], it lets the readers below end in a call to it without a return, and use a
// value straight after the check.
[[noreturn]] void Fail(std::string_view field, std::string_view expected, const Json& found) {
  throw EntryError{fmt::format("\"{}\": expected {}, found {}", field, expected, Describe(found))};
}

// A number a float holds (converting a larger one is undefined).
bool IsFloat(const Json& j) {
  // The type test comes first because get<double>() throws on a non-number. 1e39 is a valid double
  // but is refused, as a float ends near 3.4e38.
  return j.is_number() && std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

glm::vec2 ReadPoint(const Json& j, std::string_view field) {
  // The size is tested before the elements, since indexing a const array past its end is
  // undefined.
  if (!j.is_array() || j.size() != 2 || !IsFloat(j[0]) || !IsFloat(j[1]))
    Fail(field, "a point [x, y] or an entity path", j);
  return {j[0].get<float>(), j[1].get<float>()};
}

ScriptPlace ReadPlace(const Json& j, std::string_view field) {
  ScriptPlace place;
  // An empty string is not taken as a path. It falls through to ReadPoint, which rejects it with a
  // message naming both accepted forms, so a returned place has either a path or a point.
  if (j.is_string() && !j.get<std::string>().empty()) place.path = j.get<std::string>();
  else place.point = ReadPoint(j, field);
  return place;
}

float ReadSeconds(const Json& j, std::string_view field) {
  if (!IsFloat(j) || j.get<double>() < 0.0) Fail(field, "a number of seconds ≥ 0", j);
  return j.get<float>();
}

MouseButton ReadButton(const Json& j, std::string_view field) {
  // Comparing a non-string with text gives false, so a number ends up at Fail too. The match is
  // exact: "Left" is refused.
  if (j == "left") return MouseButton::Left;
  if (j == "right") return MouseButton::Right;
  if (j == "middle") return MouseButton::Middle;
  Fail(field, "\"left\", \"right\" or \"middle\"", j);
}

int ReadFinger(const Json& j, std::string_view field) {
  // 1.0 is refused because it is stored as a float. A value too large for a signed 64-bit integer
  // turns negative in the conversion and is caught by the test against 0.
  if (!j.is_number_integer() || j.get<std::int64_t>() < 0 || j.get<std::int64_t>() > std::numeric_limits<int>::max())
    Fail(field, "a finger id (a whole number ≥ 0)", j);
  return static_cast<int>(j.get<std::int64_t>());
}

// Turns a misspelt optional key into an error; otherwise "hodl" would be ignored and the default
// hold used. An empty `where` means the entry itself, not an object inside it.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view where) {
  for (const auto& [key, value] : object.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw EntryError{where.empty() ? fmt::format("unknown key \"{}\"", key)
                                     : fmt::format("unknown key \"{}\" in \"{}\"", key, where)};
}

InputScriptEntry ReadEntry(const Json& j) {
  if (!j.is_object()) throw EntryError{"expected an object like {\"at\": 1.0, \"click\": [x, y]}, found " + Describe(j)};
  InputScriptEntry entry;
  // Needed before the lookup, because operator[] on a const object requires the key to exist.
  if (!j.contains("at")) throw EntryError{"\"at\" (the time in seconds) is missing"};
  // Called for its checks; the value it stores is replaced by the next line.
  entry.at = ReadSeconds(j["at"], "at");
  entry.at = j["at"].get<double>();  // kept exact: times are compared with the engine's clock

  constexpr std::pair<std::string_view, Kind> kinds[] = {{"click", Kind::Click}, {"tap", Kind::Tap},
                                                         {"key", Kind::Key},     {"drag", Kind::Drag},
                                                         {"move", Kind::Move},   {"scroll", Kind::Scroll}};
  // Counts every match instead of stopping at the first, so an entry with both "click" and "key"
  // is rejected and not silently read as one of them.
  int found = 0;
  for (const auto& [name, kind] : kinds)
    if (j.contains(name)) {
      entry.kind = kind;
      ++found;
    }
  if (found != 1) throw EntryError{"needs exactly one of \"click\", \"tap\", \"key\", \"drag\", \"move\", \"scroll\""};

  switch (entry.kind) {
    case Kind::Click:
      CheckKeys(j, {"at", "click", "button", "hold"}, "");
      entry.place = ReadPlace(j["click"], "click");
      if (j.contains("button")) entry.button = ReadButton(j["button"], "button");
      if (j.contains("hold")) entry.hold = ReadSeconds(j["hold"], "hold");
      break;
    case Kind::Tap:
      CheckKeys(j, {"at", "tap", "finger", "hold"}, "");
      entry.touch = true;
      entry.place = ReadPlace(j["tap"], "tap");
      if (j.contains("finger")) entry.finger = ReadFinger(j["finger"], "finger");
      if (j.contains("hold")) entry.hold = ReadSeconds(j["hold"], "hold");
      break;
    case Kind::Key: {
      CheckKeys(j, {"at", "key", "hold"}, "");
      const Json& key = j["key"];
      // A value that isn't a string skips the lookup and gets the same error as an unknown name.
      const auto code = key.is_string() ? KeyFromName(key.get<std::string>()) : std::nullopt;
      if (!code || *code == KeyCode::None) Fail("key", "a key name (\"escape\", \"space\", \"1\", \"a\", ...)", key);
      entry.key = *code;
      if (j.contains("hold")) entry.hold = ReadSeconds(j["hold"], "hold");
      break;
    }
    case Kind::Drag: {
      CheckKeys(j, {"at", "drag"}, "");
      const Json& drag = j["drag"];
      if (!drag.is_object()) Fail("drag", "an object {\"from\": ..., \"to\": ...}", drag);
      CheckKeys(drag, {"from", "to", "seconds", "button", "touch", "finger"}, "drag");
      if (!drag.contains("from") || !drag.contains("to"))
        throw EntryError{"\"drag\" needs \"from\" and \"to\" (points or entity paths)"};
      entry.place = ReadPlace(drag["from"], "drag.from");
      entry.to = ReadPlace(drag["to"], "drag.to");
      if (drag.contains("seconds")) entry.seconds = ReadSeconds(drag["seconds"], "drag.seconds");
      if (drag.contains("button")) entry.button = ReadButton(drag["button"], "drag.button");
      if (drag.contains("touch")) {
        if (!drag["touch"].is_boolean()) Fail("drag.touch", "true or false", drag["touch"]);
        entry.touch = drag["touch"].get<bool>();
      }
      // Read after "touch", so naming a finger makes it a touch drag even when "touch" is false.
      if (drag.contains("finger")) {
        entry.finger = ReadFinger(drag["finger"], "drag.finger");
        entry.touch = true;
      }
      break;
    }
    case Kind::Move:
      CheckKeys(j, {"at", "move"}, "");
      entry.place = ReadPlace(j["move"], "move");
      break;
    case Kind::Scroll: {
      CheckKeys(j, {"at", "scroll", "over"}, "");
      const Json& scroll = j["scroll"];
      // A single number is vertical: 3 becomes (0, 3).
      if (IsFloat(scroll)) entry.scroll = {0.0f, scroll.get<float>()};
      else if (scroll.is_array() && scroll.size() == 2 && IsFloat(scroll[0]) && IsFloat(scroll[1]))
        entry.scroll = {scroll[0].get<float>(), scroll[1].get<float>()};
      else Fail("scroll", "wheel notches (a number, or [x, y])", scroll);
      // Without "over" the place stays empty, which Start takes to mean wherever the mouse is.
      if (j.contains("over")) entry.place = ReadPlace(j["over"], "over");
      break;
    }
  }
  return entry;
}

// Gives, for example, "demo.json: entry [2] (click at 1.50 s)". The index is the zero-based
// position in the file, not the place after sorting.
std::string EntryPrefix(const std::string& file, const InputScriptEntry& entry) {
  return fmt::format("{}: entry [{}] ({} at {:.2f} s)", file, entry.index, entry.kindName(), entry.at);
}

}  // namespace

std::string ScriptPlace::Describe() const {
  if (point) return fmt::format("({:.0f}, {:.0f})", point->x, point->y);
  if (!path.empty()) return "\"" + path + "\"";
  return "the mouse";
}

std::string_view InputScriptEntry::kindName() const {
  switch (kind) {
    case Kind::Click: return "click";
    case Kind::Tap: return "tap";
    case Kind::Key: return "key";
    case Kind::Drag: return "drag";
    case Kind::Move: return "move";
    case Kind::Scroll: return "scroll";
  }
  // Reached only by a value outside the enum. Leaving out a default case lets compilers warn when
  // a new kind has no name.
  return "?";
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file);
  if (!in) throw InputScriptError(fmt::format("{}: cannot open the input script", name));
  std::stringstream text;
  text << in.rdbuf();
  Json json;
  try {
    json = Json::parse(text.str());
  } catch (const Json::exception& error) {  // a parse error, or a number too large for a double
    throw InputScriptError(fmt::format("{}: not valid JSON: {}", name, error.what()));
  }
  // Outside the try block, so errors in entries aren't reported as invalid JSON.
  return Parse(json, name);
}

InputScript InputScript::Parse(const Json& json, std::string fileName) {
  InputScript script;
  script.m_FileName = std::move(fileName);
  if (!json.is_array())
    throw InputScriptError(fmt::format("{}: expected a list of timed inputs [{{\"at\": 0.5, \"click\": [x, y]}}, ...], found {}",
                                       script.m_FileName, Describe(json)));
  // Errors are gathered over the whole list, so one run reports every bad entry, one per line. If
  // there are any, no script is returned.
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < json.size(); ++i) {
    try {
      InputScriptEntry entry = ReadEntry(json[i]);
      // Set before the sort, so later messages still point at the right element of the file.
      entry.index = i;
      script.m_Entries.push_back(std::move(entry));
    } catch (const EntryError& error) {
      problems.push_back(fmt::format("{}: entry [{}]: {}", script.m_FileName, i, error.message));
    }
  }
  if (!problems.empty()) {
    std::string message;
    for (const std::string& problem : problems) message += (message.empty() ? "" : "\n") + problem;
    throw InputScriptError(message);
  }
  // Stable, so entries with equal times play in file order: times 2, 1, 1 play as entries 1, 2, 0.
  std::stable_sort(script.m_Entries.begin(), script.m_Entries.end(),
                   [](const InputScriptEntry& a, const InputScriptEntry& b) { return a.at < b.at; });
  return script;
}

InputScriptPlayer::InputScriptPlayer(InputScript script, ScriptPlaceResolver resolver)
    : m_Script(std::move(script)), m_Resolver(std::move(resolver)) {}

glm::vec2 InputScriptPlayer::Resolve(const InputScriptEntry& entry, const ScriptPlace& place) const {
  if (place.point) return *place.point;
  // Paths are looked up when the entry starts, not at load, so the widget need not exist until
  // then. With no resolver set, a path ends in the error below.
  const auto point = m_Resolver ? m_Resolver(place.path) : std::nullopt;
  if (!point)
    throw InputScriptError(fmt::format("{}: no active widget at \"{}\"", EntryPrefix(m_Script.fileName(), entry), place.path));
  return *point;
}

void InputScriptPlayer::Feed(InputSystem& input, double time) {
  // Lasting entries move on first, so a new press never lands between a drag's moves.
  std::erase_if(m_Active, [&](Active& active) { return Continue(input, active, time); });
  // The small tolerance starts an entry at 0.5 when the clock reads 0.4999999. One call may start
  // several, and m_Next moves on before Start runs, so an entry that throws is not tried again.
  const auto& entries = m_Script.entries();
  while (m_Next < entries.size() && entries[m_Next].at <= time + 1e-6) Start(input, entries[m_Next++], time);
}

void InputScriptPlayer::Start(InputSystem& input, const InputScriptEntry& entry, double time) {
  using K = InputEvent::Kind;
  // Keeps a pointer to the entry, so the script's entries must stay where they are while one is
  // active.
  Active active{&entry};
  // False for keys and for a scroll without "over"; those report the current mouse position to
  // onStarted.
  const bool needsPlace = entry.kind != Kind::Key && (entry.kind != Kind::Scroll || entry.place.point || !entry.place.path.empty());
  if (needsPlace) active.from = Resolve(entry, entry.place);
  else active.from = input.mousePosition();
  // The end point is fixed now, so a target widget that moves during the drag isn't followed.
  if (entry.kind == Kind::Drag) active.to = Resolve(entry, entry.to);
  if (onStarted) onStarted(entry, active.from);

  switch (entry.kind) {
    case Kind::Click:
    case Kind::Drag:
      if (entry.touch) input.Feed(InputEvent::Finger(K::TouchDown, entry.finger, active.from));
      else input.Feed(InputEvent::Button(entry.button, true, active.from));
      break;
    case Kind::Tap:
      input.Feed(InputEvent::Finger(K::TouchDown, entry.finger, active.from));
      break;
    case Kind::Key:
      input.Feed(InputEvent::Key(entry.key, true));
      break;
    case Kind::Move:
      input.Feed(InputEvent::Move(active.from));
      return;
    case Kind::Scroll:
      // The wheel event carries no position, so the mouse is moved there first.
      if (needsPlace) input.Feed(InputEvent::Move(active.from));
      input.Feed(InputEvent::Scroll(entry.scroll));
      return;
  }
  // Tried at once, so a zero hold presses and releases within the same call. What isn't finished
  // waits in m_Active for the next Feed.
  if (!Continue(input, active, time)) m_Active.push_back(active);
}

// Returns true once the release has been sent, which is what makes Feed drop the entry.
bool InputScriptPlayer::Continue(InputSystem& input, Active& active, double time) {
  using K = InputEvent::Kind;
  const InputScriptEntry& entry = *active.entry;
  // Measured from the scheduled time, not from when the press was sent, so a late frame doesn't
  // lengthen a hold or a drag.
  const double elapsed = time - entry.at;
  if (entry.kind == Kind::Drag) {
    // A drag at 1.0 lasting 0.5 s has t = 0.4 at time 1.2, so from x 100 to 200 it is at 140. Zero
    // seconds goes straight to the end without dividing.
    const float t = entry.seconds > 0.0f ? static_cast<float>(std::clamp(elapsed / entry.seconds, 0.0, 1.0)) : 1.0f;
    if (elapsed <= 0.0 && entry.seconds > 0.0f) return false;  // pressed this frame: move from the next one
    const glm::vec2 at = active.from + (active.to - active.from) * t;
    if (entry.touch) input.Feed(InputEvent::Finger(K::TouchMove, entry.finger, at));
    else input.Feed(InputEvent::Move(at));
    // At t = 1 the final move has just been sent, so the release below follows it at the same
    // point.
    if (t < 1.0f) return false;
  } else if (elapsed + 1e-6 < entry.hold) {
    return false;
  }
  // Repeats the choice between touch and button made in Start, so each press gets its matching
  // release. Move and Scroll don't come here, as Start returns before calling Continue for them.
  switch (entry.kind) {
    case Kind::Key:
      input.Feed(InputEvent::Key(entry.key, false));
      break;
    case Kind::Tap:
      input.Feed(InputEvent::Finger(K::TouchUp, entry.finger, active.from));
      break;
    case Kind::Click:
    case Kind::Drag: {
      const glm::vec2 at = entry.kind == Kind::Drag ? active.to : active.from;
      if (entry.touch) input.Feed(InputEvent::Finger(K::TouchUp, entry.finger, at));
      else input.Feed(InputEvent::Button(entry.button, false, at));
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace host
