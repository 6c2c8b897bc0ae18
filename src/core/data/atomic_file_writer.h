#pragma once
// Writes a file so that it is either fully replaced or left as it was, also with several writers
// (two game processes, a tool) on one folder at once. Missing parent directories are created.
//
// The bytes go to a temporary file of its own in the same directory ("<target>.tmp-XXXXXX",
// created exclusively with mode 0600, so a name or a symbolic link planted there beforehand is
// never opened); Commit() flushes it to the disk, renames it over the target and syncs the
// directory. A writer destroyed without Commit(), or one whose write, flush or rename failed,
// removes its temporary file and leaves the target untouched, so a crash or a full disk never
// leaves a half-written or empty file behind. Every failure throws SaveFileError naming the file
// and the system's reason.

#include <cstddef>
#include <filesystem>
#include <span>

#include "host/platform/file_system_calls.h"

namespace Core::Data {

using FileSystemCalls = host::FileSystemCalls;

struct AtomicWriteOptions {
  // Keep what the target held as its newest backup ("<target>.bad", see host/platform/
  // backup_files.h) before the new content replaces it. The old content stays at the target's
  // path until the very rename that replaces it.
  bool keepPreviousAsBackup = false;
  // When set, Commit() stores there where the previous content was kept (empty: there was none).
  std::filesystem::path* keptBackup = nullptr;
};

// Removes the temporary files that writers of `target` killed halfway left behind
// ("<target>.tmp-XXXXXX"; links among them are removed, never followed). Only a process that
// holds the file's lock may call it, since a temporary file of a writer still at work would go
// too. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& target);

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target, FileSystemCalls calls = {},
                            AtomicWriteOptions options = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::span<const unsigned char> bytes);
  // Makes the written bytes the target's content. Nothing may be written afterwards.
  void Commit();

  const std::filesystem::path& target() const { return m_Target; }
  const std::filesystem::path& temporaryPath() const { return m_TemporaryPath; }
  // Where Commit() kept the previous content (keepPreviousAsBackup); empty when there was none.
  const std::filesystem::path& keptBackup() const { return m_KeptBackup; }

 private:
  [[noreturn]] void Fail(const char* what, int error);
  [[noreturn]] void Fail(const std::string& what);
  void Discard();

  std::filesystem::path m_Target;
  std::filesystem::path m_TemporaryPath;
  std::filesystem::path m_KeptBackup;
  FileSystemCalls m_Calls;
  AtomicWriteOptions m_Options;
  int m_Fd = -1;
  bool m_Committed = false;
};

}  // namespace Core::Data
