/*
 * Makes the target's folder, fills a uniquely named sibling file in full, flushes it and renames
 * it into place. Every failure after the sibling exists removes it before returning.
 */
#include "host/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

bool WriteFileAtomically(const std::filesystem::path& target, const void* data, std::size_t size,
                         std::string* error) {
  const auto fail = [&](const char* step) {
    if (error) *error = std::string(step) + ": " + std::strerror(errno);
    return false;
  };
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  // The temporary sits beside the target because rename works only within one file system.
  // mkostemp rewrites the X characters in this string, so afterwards it holds the real name.
  std::string temporary = target.string() + ".tmp-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);  // exclusive, 0600: never opens a planted name
  if (fd < 0) return fail("cannot create a temporary file");
  const char* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  while (written < size) {
    // A write may take fewer bytes than asked: if 60 of 100 are taken, the next pass sends 40 from
    // offset 60.
    const ssize_t n = ::write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close and unlink may change errno, which fail reads.
      const int saved = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      errno = saved;
      return fail("cannot write");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    errno = saved;
    return fail("cannot flush");
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    return fail("cannot replace the file");
  }
  return true;
}

}  // namespace host
