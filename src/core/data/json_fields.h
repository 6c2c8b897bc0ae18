#pragma once
// Reading and writing the fields of saved objects as nlohmann::ordered_json.
//
// Reading is lenient about absence and strict about type: a missing key (a file from an older
// version) keeps the field's current value, which is its default in a freshly made object; a key
// holding the wrong JSON type is an error naming the key. Keys nobody knows are ignored. A number
// beyond the range of its field is clamped into it with a warning (SaveReadWarnings) naming the
// key; a whole number may be written with a decimal point (777.0).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Core::Data {

// `value` as a JSON number in its shortest exact decimal form (0.7f is written 0.7, not
// 0.699999988079071). Non-finite values become null, which reading treats as missing.
nlohmann::ordered_json JsonFloat(float value);

// Throws SaveFileError unless `json` is an object; `what` names it in the message.
void RequireJsonObject(const nlohmann::ordered_json& json, std::string_view what);

void ReadField(const nlohmann::ordered_json& object, std::string_view key, float& value);
void ReadField(const nlohmann::ordered_json& object, std::string_view key, int& value);
void ReadField(const nlohmann::ordered_json& object, std::string_view key, std::string& value);

}  // namespace Core::Data
