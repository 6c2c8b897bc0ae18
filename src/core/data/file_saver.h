#pragma once
// FileSaver<T>: a saver that keeps its object in one file.
//
// By default the file lives directly in the application's data directory
// (GetFinalSaveFilename("save") is "<data directory>/save"); tools and tests name a full path
// through SaveFileLocation instead. Writes go through GetWriteStream(), which replaces the file
// atomically; reads through GetReadStream(), which reads only a regular file of bounded size.
// Derived savers choose the text format (JsonSaver) and may wrap the streams (EncryptedJsonSaver).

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

// "<application data directory>/<baseFilename>". Needs the running host::Application; throws
// SaveFileError when there is no usable data directory.
std::filesystem::path FinalSaveFilename(std::string_view baseFilename);
// Where an unreadable save is kept: the same name with ".bad" appended (the newest backup; older
// ones are "<file>.bad.1", ..., see host/platform/backup_files.h).
std::filesystem::path BadSaveFilename(const std::filesystem::path& filename);
// Whether anything exists at `filename` (a dangling symbolic link does not count); a path that
// cannot even be checked counts as present, so it is reported as unreadable rather than silently
// replaced by defaults.
bool SaveFileExists(const std::filesystem::path& filename);
// The whole content of the file, which must be a regular file of at most k_MaxSaveFileBytes;
// throws SaveFileError naming it and saying why when it cannot be read.
std::string ReadSaveFile(const std::filesystem::path& filename);
// Removes the file; a missing file is not an error. Throws SaveFileError when removal fails.
void DeleteSaveFile(const std::filesystem::path& filename);

template <typename T>
class FileSaver : public IDataSaver<T> {
 public:
  // Not overridable: removes the file.
  void Delete() final { DeleteSaveFile(m_Filename); }
  void Save(const T& data) override = 0;
  bool Load(T& data) override = 0;

  // Saves `data` over a file that cannot be read (or one the player asked to reset), keeping
  // what was there as its newest backup. Returns the backup's path, empty when there was no file.
  // The old content stays at the file's path until the rename that replaces it, so a process
  // killed at any step leaves a file the game can read. Throws SaveFileError when the new file
  // cannot be written or the old one cannot be kept; the file is then as it was.
  std::filesystem::path SaveKeepingBackup(const T& data) {
    std::filesystem::path kept;
    m_WriteOptions = {.keepPreviousAsBackup = true, .keptBackup = &kept};
    try {
      Save(data);
    } catch (...) {
      m_WriteOptions = {};
      throw;
    }
    m_WriteOptions = {};
    return kept;
  }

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
    return std::make_unique<FileTextWriter>(m_Filename, m_FileSystem, m_WriteOptions);
  }
  // A reader over the existing file's text.
  virtual std::unique_ptr<TextReader> GetReadStream() {
    return std::make_unique<StringTextReader>(ReadSaveFile(m_Filename));
  }

  std::filesystem::path m_Filename;
  FileSystemCalls m_FileSystem;
  AtomicWriteOptions m_WriteOptions;  // for the writer of the save in progress
};

}  // namespace Core::Data
