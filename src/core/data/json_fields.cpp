/*
 * Converts single fields between C++ values and JSON for the saved stores. Each ReadField overload
 * looks its key up through Find, returns early when the key is absent, checks the JSON type and
 * assigns `value` last, so a throw leaves the caller's field untouched.
 */
#include "core/data/json_fields.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/data/save_file_error.h"

namespace Core::Data {
namespace {

// The returned pointer goes into `object` and is valid only while that object lives unchanged.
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
  if (!field || field->is_null()) return;
  if (!field->is_number()) WrongType(key, "a number", *field);
  const double number = field->get<double>();
  // Checked before the cast, because converting a double beyond float's range is undefined: 1e39
  // throws here, as the largest float is about 3.4e38.
  if (std::abs(number) > std::numeric_limits<float>::max())
    throw SaveFileError(fmt::format("field \"{}\": {} is out of range", key, field->dump()));
  value = static_cast<float>(number);
}

void ReadField(const nlohmann::ordered_json& object, std::string_view key, int& value) {
  const nlohmann::ordered_json* field = Find(object, key);
  if (!field) return;
  // A number written with a fraction, such as 3.0, is parsed as floating point and rejected here.
  if (!field->is_number_integer()) WrongType(key, "a whole number", *field);
  // The parser stores non-negative integers as unsigned 64-bit and negative ones as signed, so
  // each is compared in its own type. 3000000000 exceeds 2147483647 and throws instead of wrapping
  // to a negative int.
  const bool fits =
      field->is_number_unsigned()
          ? field->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
          : field->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                field->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits)
    throw SaveFileError(fmt::format("field \"{}\": {} is out of range", key, field->dump()));
  value = field->get<int>();
}

void ReadField(const nlohmann::ordered_json& object, std::string_view key, std::string& value) {
  const nlohmann::ordered_json* field = Find(object, key);
  if (!field) return;
  if (!field->is_string()) WrongType(key, "a string", *field);
  value = field->get<std::string>();
}

}  // namespace Core::Data
