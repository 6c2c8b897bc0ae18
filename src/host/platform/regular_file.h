#pragma once
// Reading a file that comes from outside the program (a save, the preferences, the device id)
// without trusting what sits at its path: only a regular file (a symbolic link is followed to
// one) of at most `maxBytes` is read. A named pipe, a device or a directory is refused at once
// instead of blocking or reading without end, and a file that grows past the limit while being
// read is refused too.

#include <cstddef>
#include <filesystem>
#include <string>

namespace host {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Failed;
  std::string bytes;  // the content when Ok
  // What went wrong, as a sentence fragment to follow the file's name ("it is a named pipe, not a
  // regular file"); empty when Ok.
  std::string error;

  bool ok() const { return status == FileReadStatus::Ok; }
};

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// What kind of file `path` is (not following a final symbolic link), for messages: "a regular
// file", "a directory", "a named pipe", ...
std::string DescribeFileType(const std::filesystem::path& path);

}  // namespace host
