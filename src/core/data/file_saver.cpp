/*
 * Finds, checks, reads and deletes a save file by path, independently of the type stored in it.
 * Except for the existence check, failures of the system end as a SaveFileError.
 */
#include "core/data/file_saver.h"

#include <fmt/format.h>

#include "core/data/save_file_error.h"
#include "core/data/save_text.h"
#include "host/platform/application.h"
#include "host/platform/backup_files.h"
#include "host/platform/regular_file.h"

namespace Core::Data {

std::filesystem::path FinalSaveFilename(std::string_view baseFilename) {
  try {
    // An absolute baseFilename would replace the directory in this join, so the name must be
    // relative.
    return host::Application::persistentDataPath() / baseFilename;
  } catch (const std::exception& error) {
    throw SaveFileError(fmt::format("the save file \"{}\" has no place: {}", baseFilename, error.what()));
  }
}

std::filesystem::path BadSaveFilename(const std::filesystem::path& filename) { return host::BackupPath(filename); }

bool SaveFileExists(const std::filesystem::path& filename) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(filename, error);
  // With an error code, status does not throw; a failed check yields another type than not_found
  // and so returns true.
  if (status.type() == std::filesystem::file_type::not_found) return false;
  return true;
}

std::string ReadSaveFile(const std::filesystem::path& filename) {
  host::FileReadResult read = host::ReadRegularFile(filename, k_MaxSaveFileBytes);
  if (!read.ok()) throw SaveFileError(fmt::format("{}: {}", filename.string(), read.error));
  // A member is not moved implicitly on return; this avoids copying the content.
  return std::move(read.bytes);
}

void DeleteSaveFile(const std::filesystem::path& filename) {
  std::error_code error;
  std::filesystem::remove(filename, error);
  if (error)
    throw SaveFileError(
        fmt::format("{}: the file could not be deleted ({})", filename.string(), error.message()));
}

}  // namespace Core::Data
