/*
 * Passes text on as raw bytes to an AtomicFileWriter; Close commits them, and its failure means
 * the text was not saved.
 */
#include "core/data/text_streams.h"

#include <span>

namespace Core::Data {

FileTextWriter::FileTextWriter(const std::filesystem::path& path, FileSystemCalls calls, AtomicWriteOptions options)
    : m_File(path, calls, options) {}

void FileTextWriter::Write(std::string_view text) {
  m_File.Write(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

void FileTextWriter::Close() { m_File.Commit(); }

}  // namespace Core::Data
