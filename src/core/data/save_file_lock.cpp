/*
 * Keeps one flock per lock file for the whole process and counts its holders. TryAcquire either
 * joins an entry in Held() or opens and locks the file and adds one; Release takes a holder off
 * and closes the descriptor with the last. An object's m_LockFile is its claim on one count, so
 * moves must hand it over and never duplicate it.
 */
#include "core/data/save_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <fmt/format.h>

namespace Core::Data {
namespace {

struct OpenLock {
  int fd = -1;
  int holders = 0;
};

// The locks this process holds, by lock file. Main thread only, like every save. Never destroyed: a
// game manager of an engine with static lifetime releases its lock after other statics are gone.
std::map<std::filesystem::path, OpenLock>& Held() {
  static auto* held = new std::map<std::filesystem::path, OpenLock>();
  return *held;
}

}  // namespace

std::filesystem::path SaveFileLock::LockFileFor(const std::filesystem::path& saveFile) {
  std::filesystem::path lock = saveFile;
  // += appends to the file name itself, giving "store.json.lock" for "store.json"; /= would name a
  // child of it.
  lock += ".lock";
  return lock;
}

SaveFileLock SaveFileLock::TryAcquire(const std::filesystem::path& saveFile) {
  SaveFileLock lock;
  const std::filesystem::path file = LockFileFor(saveFile);
  if (auto it = Held().find(file); it != Held().end()) {
    ++it->second.holders;
    lock.m_LockFile = file;
    return lock;
  }
  // A failure here is not reported by itself: the open below then fails and fills in the problem.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  // O_CLOEXEC keeps the descriptor out of programs this process executes, which could otherwise
  // keep the lock alive after it exits. O_NOFOLLOW refuses a symbolic link as the lock file.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    lock.m_Problem = fmt::format("the lock file {} could not be opened ({})", file.string(), std::strerror(errno));
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close() may overwrite errno.
    const int error = errno;
    ::close(fd);
    lock.m_Problem =
        error == EWOULDBLOCK
            ? fmt::format("another Drakeward process is using the data directory {} (it holds {})",
                          file.parent_path().string(), file.string())
            : fmt::format("the lock file {} could not be locked ({})", file.string(), std::strerror(error));
    return lock;
  }
  Held()[file] = OpenLock{fd, 1};
  lock.m_LockFile = file;
  return lock;
}

SaveFileLock::~SaveFileLock() { Release(); }

SaveFileLock::SaveFileLock(SaveFileLock&& other) noexcept
    : m_LockFile(std::move(other.m_LockFile)), m_Problem(std::move(other.m_Problem)) {
  // A moved-from path has an unspecified value; clearing it keeps the other destructor from
  // releasing a count it no longer owns.
  other.m_LockFile.clear();
}

SaveFileLock& SaveFileLock::operator=(SaveFileLock&& other) noexcept {
  if (this != &other) {
    // The old lock is given up before the new claim arrives, or its count would never drop.
    Release();
    m_LockFile = std::move(other.m_LockFile);
    m_Problem = std::move(other.m_Problem);
    other.m_LockFile.clear();
  }
  return *this;
}

void SaveFileLock::Release() {
  if (m_LockFile.empty()) return;
  auto it = Held().find(m_LockFile);
  // Closing the descriptor drops the flock; the lock file itself stays on disk.
  if (it != Held().end() && --it->second.holders == 0) {
    ::close(it->second.fd);
    Held().erase(it);
  }
  m_LockFile.clear();
}

}  // namespace Core::Data
