#pragma once
// Checks for JSON text read from outside the program, made before it is parsed, and the bounded
// excerpts that messages about such text quote.
//
// nlohmann's parser is iterative, but what is done with the parsed value afterwards (printing it
// indented, walking it, formatting it into a message) is not bounded by the parser: a file nested
// 20 000 deep costs memory with the square of its depth when printed. Readers therefore refuse
// text nested deeper than their limit before parsing it.

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// The byte offset of the first '[' or '{' that opens a level deeper than `maxDepth` (the top
// level object is depth 1), or std::string_view::npos when there is none. Brackets inside strings
// do not count. One pass, no allocation.
std::size_t FindJsonNestingBeyond(std::string_view text, int maxDepth);

// At most `maxLength` bytes of `text` from `offset`, in single quotes, control characters shown
// as escapes and "..." where the text was cut: for a message that must show the place without
// dumping the whole file.
std::string QuoteExcerpt(std::string_view text, std::size_t offset = 0, std::size_t maxLength = 40);

// "line L, column C" (both counted from 1) of the byte at `byte` of `text`.
std::string DescribeTextPlace(std::string_view text, std::size_t byte);

}  // namespace host
