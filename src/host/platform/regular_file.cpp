/*
 * Opens a path without blocking, checks the kind and size of what was opened, then reads it into
 * memory up to a limit. Each outcome becomes a FileReadResult whose status lets the caller choose
 * what to do and whose error text follows the file's name in a message. The size from fstat only
 * sets the first buffer; the read loop enforces the limit again on the bytes that really arrive.
 */
#include "host/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace host {
namespace {

// The symbolic link case can come only from DescribeFileType, which uses lstat; ReadRegularFile
// follows links when opening.
const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "a special file";
}

FileReadResult Failure(FileReadStatus status, std::string error) {
  FileReadResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

// Owns an open descriptor and closes it on every return path of the reader. Copying is deleted
// because two owners would close the same number twice. A negative value means the open failed and
// nothing is closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_Fd(fd) {}
  ~Descriptor() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_Fd; }

 private:
  int m_Fd;
};

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    // A symbolic link whose target is gone also ends here.
    if (errno == ENOENT) return Failure(FileReadStatus::Missing, "there is no such file");
    return Failure(FileReadStatus::Failed, fmt::format("the file could not be opened ({})", std::strerror(errno)));
  }
  struct stat info {};
  // Examines the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0)
    return Failure(FileReadStatus::Failed, fmt::format("the file could not be examined ({})", std::strerror(errno)));
  if (!S_ISREG(info.st_mode))
    return Failure(FileReadStatus::NotRegular,
                   fmt::format("it is {}, not a regular file, and only regular files are read", KindOf(info.st_mode)));
  const auto tooLarge = [&] {
    return Failure(FileReadStatus::TooLarge,
                   fmt::format("the file is larger than {} bytes, the limit for this file", maxBytes));
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

  FileReadResult result;
  // For a 10-byte file the buffer holds 11: the first read fills 10, and the next finds the end in
  // the spare byte without growing.
  result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);  // one more to see growth
  std::size_t filled = 0;
  for (;;) {
    if (filled == result.bytes.size()) {
      // The buffer never exceeds maxBytes + 1, so filling it completely at that size proves the
      // file is over the limit.
      if (filled > maxBytes) return tooLarge();
      // Growth roughly doubles; the added 64 helps small buffers, so a reported size of 0 starts
      // with 1 byte and grows to 66 if the limit allows.
      result.bytes.resize(std::min(maxBytes + 1, filled * 2 + 64));
    }
    const ssize_t n = ::read(fd.get(), result.bytes.data() + filled, result.bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(FileReadStatus::Failed, fmt::format("the file could not be read ({})", std::strerror(errno)));
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled > maxBytes) return tooLarge();
  // Cuts off the unused tail, so bytes holds exactly what was read.
  result.bytes.resize(filled);
  result.status = FileReadStatus::Ok;
  return result;
}

std::string DescribeFileType(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "missing";
  return KindOf(info.st_mode);
}

}  // namespace host
