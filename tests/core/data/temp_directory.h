#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes away.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace Core::Data::Testing {

class TempDirectory {
 public:
  TempDirectory() {
    static std::atomic<int> counter{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("drakeward-savedata-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return m_Path; }
  std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace Core::Data::Testing
