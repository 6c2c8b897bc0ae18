#pragma once
// Writes a file so that it is either fully replaced or left as it was.
// Missing parent directories are created.
//
// The bytes go to "<target>.tmp" in the same directory; Commit() flushes them to the disk, renames
// the temporary file over the target and syncs the directory. A writer destroyed without Commit(),
// or one whose write, flush or rename failed, removes its temporary file and leaves the target
// untouched, so a crash or a full disk never leaves a half-written or empty file behind.
// Every failure throws SaveFileError naming the file and the system's reason.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>

namespace Core::Data {

// The system calls the writer goes through. Tests swap one out to simulate a full disk or a
// failed rename; everything else uses the defaults.
struct FileSystemCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size) = &DefaultWrite;
  int (*fsync)(int fd) = &DefaultFsync;
  int (*rename)(const char* from, const char* to) = &DefaultRename;

  static ssize_t DefaultWrite(int fd, const void* data, std::size_t size);
  static int DefaultFsync(int fd);
  static int DefaultRename(const char* from, const char* to);
};

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target, FileSystemCalls calls = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::span<const unsigned char> bytes);
  // Makes the written bytes the target's content. Nothing may be written afterwards.
  void Commit();

  const std::filesystem::path& target() const { return m_Target; }
  const std::filesystem::path& temporaryPath() const { return m_TemporaryPath; }

 private:
  [[noreturn]] void Fail(const char* what, int error);
  void Discard();

  std::filesystem::path m_Target;
  std::filesystem::path m_TemporaryPath;
  FileSystemCalls m_Calls;
  int m_Fd = -1;
  bool m_Committed = false;
};

}  // namespace Core::Data
