#pragma once
// Helpers for tests that write and inspect save files.

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data/encrypted_json_saver.h"
#include "core/game/game_data_store.h"
#include "temp_directory.h"

namespace Core::Data::Testing {

using Store = TowerDefense::Game::GameDataStore;
using Saver = EncryptedJsonSaver<Store>;

inline constexpr std::string_view k_DeviceIdentifier = "4f1c2a9e8b7d4e6fa0c3b5d7e9f10213";

// A file that cannot be opened reads as an empty string, not as an error.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The length is passed explicitly, so zero bytes are written too,
// and the file is closed when the call returns.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Encrypts `text` exactly as the game's saver would, whatever it is.
inline void WriteEncryptedText(const std::filesystem::path& path, std::string_view text,
                               std::string_view deviceIdentifier = k_DeviceIdentifier) {
  auto writer = EncryptedSaveFile::OpenWriter(path, {}, deviceIdentifier);
  writer->Write(text);
  writer->Close();
}

// While it lives, every write to a file fails as on a full disk (EFBIG, through the process's
// file size limit), whoever runs the test, root included.
class DiskFull {
 public:
  DiskFull() {
    ::getrlimit(RLIMIT_FSIZE, &m_Saved);
    m_Handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = m_Saved;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskFull() {
    ::setrlimit(RLIMIT_FSIZE, &m_Saved);
    std::signal(SIGXFSZ, m_Handler);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit m_Saved{};
  void (*m_Handler)(int) = nullptr;
};

// The names in `directory`, sorted, to check that no temporary file was left behind.
inline std::vector<std::string> FileNames(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The values differ from the defaults, so a field that was not loaded shows up in a comparison.
inline Store SampleStore() {
  Store store;
  store.masterVolume = 0.7f;
  store.sfxVolume = 0.0f;
  store.musicVolume = 0.35f;
  store.currency = 4321;
  store.QualityLevel = 2;
  store.CompleteLevel("1", 3);
  store.CompleteLevel("2", 1);
  return store;
}

}  // namespace Core::Data::Testing
