/*
 * Holds the path and file operations behind the FileSaver template that do not depend on the saved
 * type. Failures of reading, moving and deleting become SaveFileErrors that name the file.
 */
#include "core/data/file_saver.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "core/data/save_file_error.h"
#include "host/platform/application.h"

namespace Core::Data {

std::filesystem::path FinalSaveFilename(std::string_view baseFilename) {
  return host::Application::persistentDataPath() / baseFilename;
}

std::filesystem::path BadSaveFilename(const std::filesystem::path& filename) {
  std::filesystem::path bad = filename;
  // Appends to the name itself, without a separator and without replacing an extension: "save"
  // becomes "save.bad".
  bad += ".bad";
  return bad;
}

bool SaveFileExists(const std::filesystem::path& filename) {
  std::error_code error;
  // The error_code overload does not throw. Only a definite not_found counts as absent; a denied
  // lookup gives another type and falls through to true.
  const std::filesystem::file_status status = std::filesystem::status(filename, error);
  if (status.type() == std::filesystem::file_type::not_found) return false;
  return true;
}

std::string ReadSaveFile(const std::filesystem::path& filename) {
  // Binary mode keeps the bytes exact, which encrypted content depends on.
  std::ifstream in(filename, std::ios::binary);
  if (!in) throw SaveFileError(fmt::format("{}: the file could not be opened", filename.string()));
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw SaveFileError(fmt::format("{}: the file could not be read", filename.string()));
  return content;
}

std::filesystem::path MoveSaveFileAside(const std::filesystem::path& filename) {
  const std::filesystem::path bad = BadSaveFilename(filename);
  std::error_code error;
  std::filesystem::rename(filename, bad, error);
  if (error)
    throw SaveFileError(fmt::format("{}: the file could not be moved to {} ({})", filename.string(),
                                    bad.string(), error.message()));
  return bad;
}

void DeleteSaveFile(const std::filesystem::path& filename) {
  std::error_code error;
  // For a missing file remove returns false and leaves the error clear, so nothing is thrown.
  std::filesystem::remove(filename, error);
  if (error)
    throw SaveFileError(
        fmt::format("{}: the file could not be deleted ({})", filename.string(), error.message()));
}

}  // namespace Core::Data
