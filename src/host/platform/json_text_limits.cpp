/*
 * Scans raw text without parsing it, to find nesting that is too deep and to describe a place in
 * the text for messages. The functions keep no state, and offsets and columns count bytes, not
 * characters.
 */
#include "host/platform/json_text_limits.h"

#include <fmt/format.h>

#include <algorithm>

namespace host {

std::size_t FindJsonNestingBeyond(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // In "a\"[" the skipped quote keeps the bracket inside the string.
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // With maxDepth 2, the text [[[ returns offset 2.
        if (++depth > maxDepth) return i;
        break;
      case ']':
      case '}':
        // A stray closing bracket is ignored, so it cannot lower the count below zero and hide
        // later nesting.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return std::string_view::npos;
}

std::string QuoteExcerpt(std::string_view text, std::size_t offset, std::size_t maxLength) {
  if (offset > text.size()) offset = text.size();
  const bool cutBefore = offset > 0;
  // The limit counts source bytes before escaping: abcdef from offset 2 with length 3 gives
  // '...cde...'.
  std::string_view part = text.substr(offset, maxLength);
  const bool cutAfter = offset + part.size() < text.size();
  std::string quoted = "'";
  if (cutBefore) quoted += "...";
  for (const char c : part) {
    // As a signed char, a byte of 0x80 or more would be negative and be escaped as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') quoted += "\\n";
    else if (c == '\t') quoted += "\\t";
    else if (c == '\'') quoted += "\\'";
    else if (c == '\\') quoted += "\\\\";
    else if (byte < 0x20 || byte == 0x7f) quoted += fmt::format("\\x{:02x}", byte);
    else quoted += c;
  }
  if (cutAfter) quoted += "...";
  quoted += "'";
  return quoted;
}

std::string DescribeTextPlace(std::string_view text, std::size_t byte) {
  byte = std::min(byte, text.size());
  const std::string_view before = text.substr(0, byte);
  const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? byte + 1 : byte - lineStart;
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace host
