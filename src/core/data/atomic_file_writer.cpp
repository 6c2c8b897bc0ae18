/*
 * Replaces a file so that its name leads to complete content. The constructor opens a temporary
 * beside the target, Write fills it, and Commit flushes and closes it, keeps the previous file as
 * a backup if asked, then renames the temporary over the target. Until that rename succeeds, an
 * error or the destructor discards the temporary.
 */
#include "core/data/atomic_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "core/data/save_file_error.h"
#include "host/platform/backup_files.h"

namespace Core::Data {

// Call it only while no writer is open for this target, as that writer's temporary matches too.
// For "save.dat" it removes names such as "save.dat.tmp-a1B2c3": the prefix and exactly six more
// characters. A directory that cannot be read ends the search without an exception.
int RemoveLeftoverTemporaries(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + ".tmp-";
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  int removed = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileSystemCalls calls, AtomicWriteOptions options)
    : m_Target(std::move(target)), m_Calls(calls), m_Options(options) {
  // The data directory may not exist yet on a first start.
  if (m_Target.has_parent_path()) {
    std::error_code ignored;  // a failure shows up as the create error below
    std::filesystem::create_directories(m_Target.parent_path(), ignored);
  }
  // In the target's own directory, because a rename cannot cross file systems.
  std::string name = m_Target.string() + ".tmp-XXXXXX";
  m_Fd = m_Calls.createTemporary(name.data());
  if (m_Fd < 0) Fail("could not be created", errno);
  // Stored only after creation succeeded, so Discard does not unlink a name that was never made.
  m_TemporaryPath = name;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!m_Committed) Discard();
}

void AtomicFileWriter::Write(std::span<const unsigned char> bytes) {
  if (m_Fd < 0) throw SaveFileError(fmt::format("{}: write after the file was closed", m_Target.string()));
  // A write may take only part of the data: if 60 of 100 bytes go out, the next round sends the
  // other 40.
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
  // Flush before the rename, or a crash could leave the target's name on content that never
  // reached the disk.
  if (m_Calls.fsync(m_Fd) != 0) Fail("could not be flushed to the disk", errno);
  const int closed = ::close(m_Fd);
  // Cleared even if close failed, so Discard cannot close a number the system may have given to
  // another file.
  m_Fd = -1;
  if (closed != 0) Fail("could not be closed", errno);

  bool previousMoved = false;
  if (m_Options.keepPreviousAsBackup) {
    std::error_code ignored;
    // symlink_status does not follow links, so even a dangling link counts as a previous file.
    if (std::filesystem::symlink_status(m_Target, ignored).type() != std::filesystem::file_type::not_found) {
      const host::BackupResult backup = host::KeepBackup(m_Target, m_Calls);
      if (!backup.ok()) Fail("was not put in place: the previous file could not be kept as a backup: " + backup.error);
      m_KeptBackup = backup.backup;
      previousMoved = backup.moved;
    }
  }
  if (m_Calls.rename(m_TemporaryPath.c_str(), m_Target.c_str()) != 0) {
    // Fail's message says the previous file is unchanged, which holds only if the backup step did
    // not move it.
    if (!previousMoved) Fail("could not replace the previous file", errno);
    // Save errno first; the close and unlink in Discard may overwrite it.
    const int error = errno;
    Discard();
    throw SaveFileError(fmt::format("{}: the new save could not take the place of the previous file ({}); the "
                                    "previous file is kept as {}",
                                    m_Target.string(), std::strerror(error), m_KeptBackup.string()));
  }
  m_Committed = true;
  if (m_Options.keptBackup) *m_Options.keptBackup = m_KeptBackup;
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
  Fail(fmt::format("{} ({})", what, std::strerror(error)));
}

void AtomicFileWriter::Fail(const std::string& what) {
  Discard();
  throw SaveFileError(fmt::format("{}: the new save {}; the previous file is unchanged", m_Target.string(), what));
}

// May run twice, from Fail and again from the destructor: the descriptor is closed once, and a
// failed second unlink is ignored.
void AtomicFileWriter::Discard() {
  if (m_Fd >= 0) {
    ::close(m_Fd);
    m_Fd = -1;
  }
  if (!m_TemporaryPath.empty()) (void)m_Calls.unlink(m_TemporaryPath.c_str());
}

}  // namespace Core::Data
