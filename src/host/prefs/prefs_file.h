#pragma once
// The preferences file's format and its reader: a JSON object with the sections "int", "float"
// and "string", each an object of key → value.
//
// Reading recovers what it can: a value of the wrong type or out of the range of its section
// (2.9 or 1e10 as an int, true as a float, a number as a string), a section that is not an
// object and an unknown section are dropped with a warning naming the key, and everything else is
// kept. Only a file that is not JSON at all, breaks the size or nesting limits, or is not an
// object is lost as a whole (`fatal`). Warnings and errors quote a bounded excerpt, never a whole
// value. Needs no file system: the fuzz target and PlayerPrefs both start here.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

inline constexpr std::size_t k_MaxPrefsFileBytes = 1 << 20;  // 1 MiB
inline constexpr int k_MaxPrefsNesting = 8;                  // the format itself needs 2

using PrefsValue = std::variant<int, float, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

struct PrefsParseResult {
  PrefsValues values;
  std::vector<std::string> warnings;  // one per value or section dropped, naming it
  std::string fatal;                  // why nothing could be read; empty when the file was read
};

// `source` names the text in messages (the file's path).
PrefsParseResult ParsePrefsText(std::string_view text, std::string_view source);

// The file's text for `values`, indented.
std::string WritePrefsText(const PrefsValues& values);

}  // namespace host
