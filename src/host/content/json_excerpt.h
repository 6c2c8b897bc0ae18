#pragma once
// Short quotes of content for messages. Whatever the input (a string of a megabyte, a list nested
// ten thousand deep), an excerpt is at most `maxChars` characters plus "...", and writing it
// recurses no deeper than that.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace host {

inline constexpr std::size_t k_ExcerptChars = 60;

// Raw text, cut at a character boundary.
std::string ExcerptText(std::string_view text, std::size_t maxChars = k_ExcerptChars);
// A JSON value in compact form.
std::string Excerpt(const nlohmann::json& value, std::size_t maxChars = k_ExcerptChars);

}  // namespace host
