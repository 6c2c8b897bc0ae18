#pragma once
// Writing a file so that a crash, a full disk or a power cut leaves either the old file or the new
// one, never a mix: the bytes go to a temporary file in the same folder, are flushed to disk, and
// the temporary is renamed over the target.

#include <cstddef>
#include <filesystem>
#include <string>

namespace host {

// Returns false and describes the failure in `error` (when given); the old file is untouched then.
bool WriteFileAtomically(const std::filesystem::path& target, const void* data, std::size_t size,
                         std::string* error = nullptr);

}  // namespace host
