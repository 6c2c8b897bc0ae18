#pragma once
// SaveFileLock: an advisory lock (flock) on "<save file>.lock", held by the process that writes
// the save: the live game manager for its whole life, `drakeward save reset` while it works. A
// second game process on the same data directory does not get it, is told so, and writes nothing,
// so it can never replace the first one's progress with its own older copy. The system releases
// the lock when its holder exits, however it exits.
//
// Within one process the holders of one file share a single lock (flock locks belong to an open
// file, so a second open in the same process would otherwise lock itself out).

#include <filesystem>
#include <string>

namespace Core::Data {

class SaveFileLock {
 public:
  // Takes the lock of `saveFile` without waiting. held() says whether it was taken; problem() why
  // not (another process holds it, or the lock file cannot be opened).
  static SaveFileLock TryAcquire(const std::filesystem::path& saveFile);

  SaveFileLock() = default;
  ~SaveFileLock();
  SaveFileLock(SaveFileLock&& other) noexcept;
  SaveFileLock& operator=(SaveFileLock&& other) noexcept;
  SaveFileLock(const SaveFileLock&) = delete;
  SaveFileLock& operator=(const SaveFileLock&) = delete;

  bool held() const { return !m_LockFile.empty(); }
  const std::string& problem() const { return m_Problem; }
  // Gives the lock up (the last holder in the process closes the file, which releases it).
  void Release();

  static std::filesystem::path LockFileFor(const std::filesystem::path& saveFile);

 private:
  std::filesystem::path m_LockFile;  // empty when not held
  std::string m_Problem;
};

}  // namespace Core::Data
