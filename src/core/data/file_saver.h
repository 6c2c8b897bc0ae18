#pragma once
// FileSaver<T>: a saver that keeps its object in one file.
//
// By default the file lives directly in the application's data directory
// (GetFinalSaveFilename("save") is "<data directory>/save"); tools and tests name a full path
// through SaveFileLocation instead. Writes go through GetWriteStream(), which replaces the file
// atomically; reads through GetReadStream(). Derived savers choose the text format (JsonSaver)
// and may wrap the streams (EncryptedJsonSaver).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/data/atomic_file_writer.h"
#include "core/data/i_data_saver.h"
#include "core/data/text_streams.h"

namespace Core::Data {

// A save file named by its full path, for savers that do not use the application's directory.
struct SaveFileLocation {
  std::filesystem::path path;
  FileSystemCalls fileSystem = {};
};

// "<application data directory>/<baseFilename>". Needs the running host::Application.
std::filesystem::path FinalSaveFilename(std::string_view baseFilename);
// Where MoveAside puts an unreadable save: the same name with ".bad" appended.
std::filesystem::path BadSaveFilename(const std::filesystem::path& filename);
// Whether a file exists at `filename`; a file that cannot even be checked counts as present, so
// it is reported as unreadable rather than silently replaced by defaults.
bool SaveFileExists(const std::filesystem::path& filename);
// The whole content of the file; throws SaveFileError naming it when it cannot be read.
std::string ReadSaveFile(const std::filesystem::path& filename);
// Renames `filename` to BadSaveFilename(filename), replacing an older one, and returns that path.
// Throws SaveFileError when the rename fails.
std::filesystem::path MoveSaveFileAside(const std::filesystem::path& filename);
// Removes the file; a missing file is not an error. Throws SaveFileError when removal fails.
void DeleteSaveFile(const std::filesystem::path& filename);

template <typename T>
class FileSaver : public IDataSaver<T> {
 public:
  // Not overridable: removes the file.
  void Delete() final { DeleteSaveFile(m_Filename); }
  void Save(const T& data) override = 0;
  bool Load(T& data) override = 0;

  // Moves an unreadable file out of the way so that the progress in it can still be recovered,
  // and returns where it went (see MoveSaveFileAside).
  std::filesystem::path MoveAside() { return MoveSaveFileAside(m_Filename); }

  static std::filesystem::path GetFinalSaveFilename(std::string_view baseFilename) {
    return FinalSaveFilename(baseFilename);
  }

  const std::filesystem::path& filename() const { return m_Filename; }

 protected:
  explicit FileSaver(std::string_view filename) : m_Filename(GetFinalSaveFilename(filename)) {}
  explicit FileSaver(SaveFileLocation location)
      : m_Filename(std::move(location.path)), m_FileSystem(location.fileSystem) {}

  // A writer whose text replaces the file when it is closed.
  virtual std::unique_ptr<TextWriter> GetWriteStream() {
    return std::make_unique<FileTextWriter>(m_Filename, m_FileSystem);
  }
  // A reader over the existing file's text.
  virtual std::unique_ptr<TextReader> GetReadStream() {
    return std::make_unique<StringTextReader>(ReadSaveFile(m_Filename));
  }

  std::filesystem::path m_Filename;
  FileSystemCalls m_FileSystem;
};

}  // namespace Core::Data
