#pragma once
// Reading the JSON of a content file within its ContentLimits: only a regular file is read, and no
// more than its size limit; nesting is checked while the text is parsed, so a deep file never
// becomes a deep tree. Every error is a ContentError that names the file, the place in it (the
// entity path and the field, as far as the text was read) and the line, and quotes no more than a
// short excerpt of the text.

#include <filesystem>
#include <string_view>

#include "host/content/content_limits.h"
#include "host/content/field_codec.h"

namespace host {

Json ReadContentJson(const std::filesystem::path& file, std::string_view displayName, ContentKind kind);
// The same checks on text already in memory (tests, tools).
Json ParseContentJson(std::string_view text, std::string_view displayName, ContentKind kind);

}  // namespace host
