#include "core/data/atomic_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "core/data/save_file_error.h"

namespace Core::Data {

ssize_t FileSystemCalls::DefaultWrite(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}
int FileSystemCalls::DefaultFsync(int fd) { return ::fsync(fd); }
int FileSystemCalls::DefaultRename(const char* from, const char* to) {
  return std::rename(from, to);
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileSystemCalls calls)
    : m_Target(std::move(target)), m_Calls(calls) {
  m_TemporaryPath = m_Target;
  m_TemporaryPath += ".tmp";
  // The data directory may not exist yet on a first start.
  if (m_Target.has_parent_path()) {
    std::error_code ignored;  // a failure shows up as the open() error below
    std::filesystem::create_directories(m_Target.parent_path(), ignored);
  }
  // Readable by the player only, like the preferences file next to it.
  m_Fd = ::open(m_TemporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (m_Fd < 0) Fail("could not be created", errno);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!m_Committed) Discard();
}

void AtomicFileWriter::Write(std::span<const unsigned char> bytes) {
  if (m_Fd < 0) throw SaveFileError(fmt::format("{}: write after the file was closed", m_Target.string()));
  while (!bytes.empty()) {
    const ssize_t written = m_Calls.write(m_Fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("could not be written", errno);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
}

void AtomicFileWriter::Commit() {
  if (m_Fd < 0) throw SaveFileError(fmt::format("{}: committed twice", m_Target.string()));
  if (m_Calls.fsync(m_Fd) != 0) Fail("could not be flushed to the disk", errno);
  if (::close(m_Fd) != 0) {
    m_Fd = -1;
    Fail("could not be closed", errno);
  }
  m_Fd = -1;
  if (m_Calls.rename(m_TemporaryPath.c_str(), m_Target.c_str()) != 0)
    Fail("could not replace the previous file", errno);
  m_Committed = true;
  // Make the rename itself durable. The new content is already in place, so a failure here is
  // no reason to report the save as failed.
  const std::filesystem::path directory =
      m_Target.has_parent_path() ? m_Target.parent_path() : std::filesystem::path(".");
  const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd >= 0) {
    (void)m_Calls.fsync(directoryFd);
    ::close(directoryFd);
  }
}

void AtomicFileWriter::Fail(const char* what, int error) {
  Discard();
  throw SaveFileError(fmt::format("{}: the new save {} ({}); the previous file is unchanged",
                                  m_Target.string(), what, std::strerror(error)));
}

void AtomicFileWriter::Discard() {
  if (m_Fd >= 0) {
    ::close(m_Fd);
    m_Fd = -1;
  }
  std::error_code ignored;
  std::filesystem::remove(m_TemporaryPath, ignored);
}

}  // namespace Core::Data
