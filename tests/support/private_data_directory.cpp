// Every test process keeps its save file and preferences in a data directory of its own, made before
// main and removed when the process ends: tests running side by side never share a save file, a
// preferences file or the data directory's lock, and never touch the user's own.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateDataDirectory {
 public:
  PrivateDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drakeward-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;  // tests then use the default directory
    m_Path = pattern;
    setenv("DRAKEWARD_DATA_DIR", m_Path.c_str(), 1);
  }
  ~PrivateDataDirectory() {
    std::error_code ignored;
    if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
  }

 private:
  std::filesystem::path m_Path;
};

const PrivateDataDirectory g_PrivateDataDirectory;

}  // namespace
