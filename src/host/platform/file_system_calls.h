#pragma once
// The file system calls that the atomic writers and the backup rotation go through. Tests swap one
// out to simulate a full disk, a failed rename or a process killed between two steps; everything
// else uses the defaults, which are the plain POSIX calls.

#include <sys/types.h>

#include <cstddef>

namespace host {

struct FileSystemCalls {
  // Creates and opens a new file from a mkstemp-style template ("...XXXXXX", rewritten in place):
  // exclusively (O_EXCL, so a name planted beforehand, a symbolic link included, is never opened),
  // mode 0600, close-on-exec. Returns the descriptor or -1 with errno.
  int (*createTemporary)(char* pathTemplate) = &DefaultCreateTemporary;
  ssize_t (*write)(int fd, const void* data, std::size_t size) = &DefaultWrite;
  int (*fsync)(int fd) = &DefaultFsync;
  int (*rename)(const char* from, const char* to) = &DefaultRename;
  int (*link)(const char* existing, const char* created) = &DefaultLink;
  int (*unlink)(const char* path) = &DefaultUnlink;

  static int DefaultCreateTemporary(char* pathTemplate);
  static ssize_t DefaultWrite(int fd, const void* data, std::size_t size);
  static int DefaultFsync(int fd);
  static int DefaultRename(const char* from, const char* to);
  static int DefaultLink(const char* existing, const char* created);
  static int DefaultUnlink(const char* path);
};

}  // namespace host
