/*
 * Forwards each default to the matching system or C library function. Results and errno reach the
 * caller unchanged, so retrying after EINTR, finishing a partial write or choosing a fallback is
 * left to the caller.
 */
#include "host/platform/file_system_calls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

namespace host {

int FileSystemCalls::DefaultCreateTemporary(char* pathTemplate) { return ::mkostemp(pathTemplate, O_CLOEXEC); }
ssize_t FileSystemCalls::DefaultWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileSystemCalls::DefaultFsync(int fd) { return ::fsync(fd); }
int FileSystemCalls::DefaultRename(const char* from, const char* to) { return std::rename(from, to); }
int FileSystemCalls::DefaultLink(const char* existing, const char* created) { return ::link(existing, created); }
int FileSystemCalls::DefaultUnlink(const char* path) { return ::unlink(path); }

}  // namespace host
