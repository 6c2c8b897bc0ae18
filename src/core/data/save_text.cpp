/*
 * Turns save text into JSON and routes the warnings raised while its fields are read.
 * ParseSaveText checks size, then nesting, and only then parses, turning the parser's exceptions
 * into SaveFileError. SaveReadWarnings objects form a per-thread stack through m_Outer, and Add
 * gives each warning to the innermost one.
 */
#include "core/data/save_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/save_file_error.h"
#include "host/core/log.h"
#include "host/platform/json_text_limits.h"

namespace Core::Data {
namespace {

// The innermost live scope of this thread, or null outside any scope.
thread_local SaveReadWarnings* t_Warnings = nullptr;

}  // namespace

nlohmann::ordered_json ParseSaveText(std::string_view text, std::string_view source) {
  if (text.size() > k_MaxSaveFileBytes)
    throw SaveFileError(fmt::format("{}: the saved text is {} bytes long, more than the limit of a save ({} bytes)",
                                    source, text.size(), k_MaxSaveFileBytes));
  // Runs before the parser, so text nested too deeply is refused before any JSON tree is built.
  if (const std::size_t deep = host::FindJsonNestingBeyond(text, k_MaxSaveNesting); deep != std::string_view::npos)
    throw SaveFileError(fmt::format("{}: the saved text is nested deeper than the limit of a save ({} levels) at {}",
                                    source, k_MaxSaveNesting, host::DescribeTextPlace(text, deep)));
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // The byte nlohmann reports is 1-based and points just past what it read.
    throw SaveFileError(fmt::format("{}: the saved text is not JSON: syntax error at {}", source,
                                    host::DescribeTextPlace(text, error.byte > 0 ? error.byte - 1 : 0)));
  } catch (const nlohmann::json::out_of_range&) {
    throw SaveFileError(fmt::format("{}: the saved text cannot be read: it holds a number too large for a double",
                                    source));
  } catch (const nlohmann::json::exception& error) {
    throw SaveFileError(fmt::format("{}: the saved text is not JSON (error {})", source, error.id));
  }
}

SaveReadWarnings::SaveReadWarnings() : m_Outer(t_Warnings) { t_Warnings = this; }
// Restoring the outer scope is right only if scopes end in reverse order of creation, as local
// variables do.
SaveReadWarnings::~SaveReadWarnings() { t_Warnings = m_Outer; }

void SaveReadWarnings::Add(std::string warning) {
  if (t_Warnings) t_Warnings->m_Warnings.push_back(std::move(warning));
  else host::Log::Warning("{}", warning);
}

}  // namespace Core::Data
