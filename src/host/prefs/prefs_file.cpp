/*
 * Turns preferences text into typed values and back. ParsePrefsText applies the size and nesting
 * limits to the raw text before the JSON parser runs, so the parser only meets bounded input. It
 * then walks the sections, converts each value by its section's rule and collects a warning for
 * whatever it drops. Failures of the whole text set `fatal` and return at once, with no values
 * read. WritePrefsText picks the section from the type held in the variant, so a value's type
 * survives a write and a read.
 */
#include "host/prefs/prefs_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "host/platform/json_text_limits.h"

namespace host {
namespace {

using Json = nlohmann::json;

constexpr std::size_t k_ExcerptLength = 40;

std::string Excerpt(const Json& value) {
  // With the `replace` handler, dump() substitutes bytes that are not UTF-8 instead of throwing.
  return QuoteExcerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace), 0, k_ExcerptLength);
}

// The parser stores non-negative integers as unsigned and negative ones as signed, but
// is_number_integer() is true for both. The unsigned case therefore comes first: read as int64,
// 18446744073709551615 would wrap to -1 and pass the range check.
std::optional<int> AsInt(const Json& value) {
  constexpr std::int64_t k_Min = std::numeric_limits<int>::min();
  constexpr std::int64_t k_Max = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(k_Max)) return static_cast<int>(number);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    if (number >= k_Min && number <= k_Max) return static_cast<int>(number);
    return std::nullopt;
  }
  if (value.is_number_float()) {  // a whole number written with a decimal point (3.0)
    const double number = value.get<double>();
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. 3.0 equals its truncation and becomes 3; 2.9 truncates to 2 and is refused.
    if (number == std::trunc(number) && number >= static_cast<double>(k_Min) && number <= static_cast<double>(k_Max))
      return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<float> AsFloat(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Checked as a double, before narrowing: 1e39 is a valid double but lies beyond the largest
  // float, about 3.4e38.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace

PrefsParseResult ParsePrefsText(std::string_view text, std::string_view source) {
  PrefsParseResult result;
  if (text.size() > k_MaxPrefsFileBytes) {
    result.fatal = fmt::format("{}: the file is {} bytes long, more than the limit of the preferences ({} bytes)",
                               source, text.size(), k_MaxPrefsFileBytes);
    return result;
  }
  if (const std::size_t deep = FindJsonNestingBeyond(text, k_MaxPrefsNesting); deep != std::string_view::npos) {
    result.fatal = fmt::format("{}: the text is nested deeper than the limit of the preferences ({} levels) at {}",
                               source, k_MaxPrefsNesting, DescribeTextPlace(text, deep));
    return result;
  }
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // `byte` counts from 1, so byte 5 is offset 4. The guard keeps 0 from wrapping round to a huge
    // offset.
    const std::size_t at = error.byte > 0 ? error.byte - 1 : 0;
    // The excerpt starts up to 20 bytes before the error, to show what led to it: offset 100
    // quotes from 80, offset 5 from 0.
    result.fatal = fmt::format("{}: the text is not JSON: syntax error at {}, at {}", source, DescribeTextPlace(text, at),
                               QuoteExcerpt(text, at - std::min<std::size_t>(at, k_ExcerptLength / 2), k_ExcerptLength));
    return result;
  } catch (const Json::exception& error) {
    // A number beyond a double (1e309) is refused by the parser itself; its message quotes it.
    std::string what = error.what();
    // Strips the library's bracketed "[json.exception...] " prefix, leaving the readable part of
    // the message.
    if (const std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    if (what.size() > 2 * k_ExcerptLength) what = what.substr(0, 2 * k_ExcerptLength) + "...";
    result.fatal = fmt::format("{}: the text cannot be read: {}", source, what);
    return result;
  }
  if (!json.is_object()) {
    result.fatal = fmt::format("{}: expected an object with the sections \"int\", \"float\" and \"string\", found {}",
                               source, json.type_name());
    return result;
  }

  const auto drop = [&](std::string_view section, const std::string& key, const Json& value, std::string_view why) {
    result.warnings.push_back(fmt::format("{}: the preference {} in the section \"{}\" is dropped: {} is {}", source,
                                          QuoteExcerpt(key, 0, k_ExcerptLength), section, Excerpt(value), why));
  };
  // Json keeps object keys sorted, so the sections come as float, int, string whatever their order
  // in the text.
  for (const auto& [section, entries] : json.items()) {
    const bool known = section == "int" || section == "float" || section == "string";
    if (!known) {
      result.warnings.push_back(fmt::format("{}: the unknown section {} is dropped", source,
                                            QuoteExcerpt(section, 0, k_ExcerptLength)));
      continue;
    }
    if (!entries.is_object()) {
      result.warnings.push_back(fmt::format("{}: the section \"{}\" is dropped: expected an object, found {}", source,
                                            section, entries.type_name()));
      continue;
    }
    for (const auto& [key, value] : entries.items()) {
      // Keys are shared by all sections, and the first one stored wins: with "a" under both "int"
      // and "float", the float is kept. A value that was dropped does not reserve its key.
      if (result.values.count(key) > 0) {
        drop(section, key, value, "a second value for a key already read");
        continue;
      }
      if (section == "int") {
        if (const std::optional<int> number = AsInt(value)) result.values[key] = *number;
        else drop(section, key, value, "not a whole number within the range of an int");
      } else if (section == "float") {
        if (const std::optional<float> number = AsFloat(value)) result.values[key] = *number;
        else drop(section, key, value, "not a number within the range of a float");
      } else {
        if (value.is_string()) result.values[key] = value.get<std::string>();
        else drop(section, key, value, "not a string");
      }
    }
  }
  return result;
}

// All three sections are written even when empty. A float is widened to double without loss, so
// reading it back gives the same float.
std::string WritePrefsText(const PrefsValues& values) {
  Json json{{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) json["int"][key] = *i;
    else if (const float* f = std::get_if<float>(&value)) json["float"][key] = *f;
    else json["string"][key] = std::get<std::string>(value);
  }
  // A string set from code may hold bytes that are not UTF-8; they are written as U+FFFD.
  return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace host
