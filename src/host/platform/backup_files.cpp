/*
 * Frees the newest backup name by moving each existing backup on by one age, then puts the file
 * there with a hard link, or with a rename where linking is not possible. Renames and links go
 * through the FileSystemCalls passed in, while existence checks and removals use std::filesystem
 * directly.
 */
#include "host/platform/backup_files.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace host {
namespace {

// Looks at the link itself, so a dangling symbolic link counts as existing and is moved on like
// other backups.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

std::string Reason(int error) { return std::strerror(error); }

// Moves `from` to `to`, replacing what is there, directories included (those are old backups).
bool Replace(const std::filesystem::path& from, const std::filesystem::path& to, const FileSystemCalls& calls,
             std::string& error) {
  if (calls.rename(from.c_str(), to.c_str()) == 0) return true;
  // These codes mean a directory is in the way or the two kinds differ, which rename will not
  // replace; removing the destination first lets the second try succeed.
  if (errno == ENOTEMPTY || errno == EEXIST || errno == EISDIR || errno == ENOTDIR) {
    std::error_code removeError;
    std::filesystem::remove_all(to, removeError);
    if (!removeError && calls.rename(from.c_str(), to.c_str()) == 0) return true;
  }
  error = fmt::format("{} could not be moved to {} ({})", from.string(), to.string(), Reason(errno));
  return false;
}

}  // namespace

std::filesystem::path BackupPath(const std::filesystem::path& file, int age) {
  std::filesystem::path backup = file;
  // Appends to the file name instead of adding a path component: prefs.json with age 2 gives
  // prefs.json.bad.2.
  backup += age == 0 ? std::string(".bad") : fmt::format(".bad.{}", age);
  return backup;
}

BackupResult KeepBackup(const std::filesystem::path& file, const FileSystemCalls& calls) {
  BackupResult result;
  result.backup = BackupPath(file);
  // Oldest first, so a process killed halfway leaves every backup under some name.
  for (int age = k_KeptBackups - 1; age >= 1; --age) {
    // With five kept, .bad.3 first replaces .bad.4, and last .bad becomes .bad.1. Ages with no
    // file are skipped.
    const std::filesystem::path younger = BackupPath(file, age - 1);
    if (Exists(younger) && !Replace(younger, BackupPath(file, age), calls, result.error)) return result;
  }
  if (Exists(result.backup)) {  // only left when k_KeptBackups is 1
    std::error_code removeError;
    std::filesystem::remove_all(result.backup, removeError);
  }
  if (calls.link(file.c_str(), result.backup.c_str()) == 0) return result;
  const int linkError = errno;
  // Only errors that mean linking is impossible here lead to the move; others, such as a missing
  // file, are reported.
  const bool noLinkHere = linkError == EPERM || linkError == EMLINK || linkError == ENOTSUP ||
                          linkError == EOPNOTSUPP || linkError == EXDEV;
  if (!noLinkHere) {
    result.error = fmt::format("{} could not be kept as {} ({})", file.string(), result.backup.string(), Reason(linkError));
    return result;
  }
  if (calls.rename(file.c_str(), result.backup.c_str()) != 0) {
    result.error = fmt::format("{} could not be moved to {} ({})", file.string(), result.backup.string(), Reason(errno));
    return result;
  }
  result.moved = true;
  return result;
}

}  // namespace host
