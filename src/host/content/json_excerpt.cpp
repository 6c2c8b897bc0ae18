/*
 * Renders JSON values and raw text as short quotes cut by byte count. Excerpt has Append write the
 * value recursively into one shared string until it outgrows the limit, then trims the overshoot.
 * Both entry points cut through CharacterBoundary, so valid UTF-8 is not split.
 */
#include "host/content/json_excerpt.h"

#include <nlohmann/json.hpp>

namespace host {
namespace {

using Json = nlohmann::json;

// Steps back over continuation bytes: in a text holding one two-byte character, a cut at 1 moves
// to 0.
std::size_t CharacterBoundary(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;  // inside a UTF-8 sequence
  return at;
}

std::string Quoted(std::string_view text, std::size_t maxChars) {
  // Cutting before escaping keeps a huge string from being escaped whole.
  const std::string cut(text.substr(0, CharacterBoundary(text, maxChars + 1)));
  // The replace handler substitutes invalid UTF-8, where the default would throw.
  return Json(cut).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Every level writes its opening bracket before it descends and stops once the budget is spent,
// so the recursion is bounded by the budget, not by the value.
void Append(const Json& value, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      // Stops only once out exceeds the limit, and that excess tells Excerpt to add "...".
      for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (!first) out += ", ";
        first = false;
        out += Quoted(it.key(), limit);
        out += ": ";
        Append(it.value(), out, limit);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (!first) out += ", ";
        first = false;
        Append(*it, out, limit);
      }
      out += ']';
      break;
    }
    case Json::value_t::string: out += Quoted(value.get_ref<const std::string&>(), limit); break;
    default: out += value.dump(); break;
  }
}

}  // namespace

std::string ExcerptText(std::string_view text, std::size_t maxChars) {
  if (text.size() <= maxChars) return std::string(text);
  return std::string(text.substr(0, CharacterBoundary(text, maxChars))) + "...";
}

std::string Excerpt(const Json& value, std::size_t maxChars) {
  std::string out;
  Append(value, out, maxChars);
  if (out.size() <= maxChars) return out;
  out.resize(CharacterBoundary(out, maxChars));
  return out + "...";
}

}  // namespace host
