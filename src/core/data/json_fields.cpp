/*
 * Moves single fields between C++ values and JSON objects. Each reader looks its key up with Find,
 * leaves the caller's value alone when the key is absent, and throws through WrongType before
 * assigning anything when the type is wrong. Numbers outside the target range are clamped and
 * reported through SaveReadWarnings rather than refused.
 */
#include "core/data/json_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/data/save_file_error.h"
#include "core/data/save_text.h"

namespace Core::Data {
namespace {

// The pointer refers into `object`, so it is good only while that object lives and is not changed.
const nlohmann::ordered_json* Find(const nlohmann::ordered_json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

[[noreturn]] void WrongType(std::string_view key, std::string_view expected,
                            const nlohmann::ordered_json& found) {
  throw SaveFileError(
      fmt::format("field \"{}\": expected {}, found {}", key, expected, found.type_name()));
}

}  // namespace

nlohmann::ordered_json JsonFloat(float value) {
  if (!std::isfinite(value)) return nullptr;
  // fmt prints the shortest text that reads back as the same float.
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

void RequireJsonObject(const nlohmann::ordered_json& json, std::string_view what) {
  if (!json.is_object())
    throw SaveFileError(fmt::format("{}: expected an object, found {}", what, json.type_name()));
}

void ReadField(const nlohmann::ordered_json& object, std::string_view key, float& value) {
  const nlohmann::ordered_json* field = Find(object, key);
  // Null counts as absent here because JsonFloat writes it for NaN and infinity; the int and
  // string readers treat null as a wrong type.
  if (!field || field->is_null()) return;
  if (!field->is_number()) WrongType(key, "a number", *field);
  const double number = field->get<double>();
  constexpr double k_Largest = std::numeric_limits<float>::max();
  // The test is made in double, before narrowing, because casting a double outside the float range
  // is undefined. For example, 1e39 becomes about 3.4e38.
  if (std::abs(number) > k_Largest) {
    // lowest() is the most negative float; min() would be the smallest positive normal one.
    value = number > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    SaveReadWarnings::Add(fmt::format("field \"{}\": the number is beyond the range of a float; it was clamped to {}",
                                      key, value));
    return;
  }
  value = static_cast<float>(number);
}

void ReadField(const nlohmann::ordered_json& object, std::string_view key, int& value) {
  const nlohmann::ordered_json* field = Find(object, key);
  if (!field) return;
  if (!field->is_number()) WrongType(key, "a whole number", *field);
  // Whole numbers written with a decimal point (777.0) are whole numbers too.
  const double asDouble = field->get<double>();
  // 777.5 is refused here, while 777.0 passes and is converted below.
  if (field->is_number_float() && asDouble != std::trunc(asDouble))
    throw SaveFileError(fmt::format("field \"{}\": expected a whole number, found a number with a fraction", key));
  constexpr int k_Min = std::numeric_limits<int>::min();
  constexpr int k_Max = std::numeric_limits<int>::max();
  int clamped = 0;
  bool inRange = true;
  // is_number_integer() is also true for unsigned numbers, so this case must come first: a value
  // above the int64 maximum read as signed would turn negative. 3000000000 is out of range here
  // and becomes 2147483647.
  if (field->is_number_unsigned()) {
    const std::uint64_t number = field->get<std::uint64_t>();
    inRange = number <= static_cast<std::uint64_t>(k_Max);
    clamped = inRange ? static_cast<int>(number) : k_Max;
  } else if (field->is_number_integer()) {
    const std::int64_t number = field->get<std::int64_t>();
    inRange = number >= k_Min && number <= k_Max;
    clamped = static_cast<int>(std::clamp<std::int64_t>(number, k_Min, k_Max));
  } else {
    // A double holds both int limits exactly, so the comparison is exact, and the cast runs only
    // on a value already known to fit.
    inRange = asDouble >= k_Min && asDouble <= k_Max;
    clamped = asDouble < k_Min ? k_Min : asDouble > k_Max ? k_Max : static_cast<int>(asDouble);
  }
  if (!inRange)
    SaveReadWarnings::Add(fmt::format(
        "field \"{}\": the number is beyond the range of a whole number ({} to {}); it was clamped to {}", key, k_Min,
        k_Max, clamped));
  value = clamped;
}

void ReadField(const nlohmann::ordered_json& object, std::string_view key, std::string& value) {
  const nlohmann::ordered_json* field = Find(object, key);
  if (!field) return;
  if (!field->is_string()) WrongType(key, "a string", *field);
  value = field->get<std::string>();
}

}  // namespace Core::Data
