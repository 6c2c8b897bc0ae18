#pragma once
// The text writer and reader a FileSaver hands to its JSON layer, and the plain-file versions.
// A writer's text only reaches the file when Close() succeeds; a writer destroyed without Close()
// (because writing threw) leaves the previous file as it was.

#include <memory>
#include <string>
#include <string_view>

#include "core/data/atomic_file_writer.h"

namespace Core::Data {

class TextWriter {
 public:
  virtual ~TextWriter() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void Close() = 0;
};

class TextReader {
 public:
  virtual ~TextReader() = default;
  virtual std::string ReadToEnd() = 0;
  virtual void Close() = 0;
};

// Writes text as it is, atomically replacing the file on Close().
class FileTextWriter final : public TextWriter {
 public:
  FileTextWriter(const std::filesystem::path& path, FileSystemCalls calls, AtomicWriteOptions options = {});
  void Write(std::string_view text) override;
  void Close() override;

 private:
  AtomicFileWriter m_File;
};

// Hands out text that has already been read (save files are small and read in one go).
class StringTextReader final : public TextReader {
 public:
  explicit StringTextReader(std::string text) : m_Text(std::move(text)) {}
  std::string ReadToEnd() override { return std::move(m_Text); }
  void Close() override { m_Text.clear(); }

 private:
  std::string m_Text;
};

}  // namespace Core::Data
