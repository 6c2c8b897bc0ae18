#pragma once
// The backups kept of a file that could not be read and is being replaced (an unreadable save, a
// damaged preferences file). "<file>.bad" is the newest; older ones move on to "<file>.bad.1",
// "<file>.bad.2", ... and the oldest beyond k_KeptBackups is dropped, so a second bad start never
// replaces the progress the first backup was meant to protect.

#include <filesystem>
#include <string>

#include "host/platform/file_system_calls.h"

namespace host {

inline constexpr int k_KeptBackups = 5;

// "<file>.bad" for age 0, "<file>.bad.<age>" for older ones.
std::filesystem::path BackupPath(const std::filesystem::path& file, int age = 0);

struct BackupResult {
  std::filesystem::path backup;  // where the content is kept now
  // True when `file` itself was moved to `backup` (nothing is left at its path); false when it was
  // linked, so it is still in place, unchanged.
  bool moved = false;
  std::string error;  // why no backup could be made; empty on success
  bool ok() const { return error.empty(); }
};

// Keeps what is at `file` as its newest backup. It is hard-linked when it can be, so `file` stays
// in place and a process killed at any step leaves it readable; a directory, or a file system
// without hard links, has it moved instead. On failure `file` is where it was (older backups may
// have moved on one age). Never follows a symbolic link at `file`: the link itself is kept.
BackupResult KeepBackup(const std::filesystem::path& file, const FileSystemCalls& calls = {});

}  // namespace host
