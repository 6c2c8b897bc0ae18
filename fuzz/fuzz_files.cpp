/*
 * Gives the process one temporary folder and writes inputs into it as files. WriteInput reaches
 * the folder through ScratchFolder, whose static object makes it on the first call and deletes it
 * when destroyed at normal exit.
 */
#include "fuzz_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/core/log.h"

namespace drakeward::fuzz {
namespace {

std::filesystem::path MakeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "drakeward-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
  // then holds the real folder name.
  if (!::mkdtemp(pattern.data())) {
    std::perror("drakeward fuzz: cannot make a scratch folder");
    std::abort();
  }
  return pattern;
}

struct Scratch {
  std::filesystem::path folder = MakeScratchFolder();
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static Scratch scratch;
  return scratch.folder;
}

std::filesystem::path WriteInput(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = ScratchFolder() / relative;
  std::filesystem::create_directories(file.parent_path());
  // Truncating matters when a name is reused: 3 bytes written after 10 leave a 3-byte file.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

void SilenceLog() { host::Log::SetConsoleEnabled(false); }

}  // namespace drakeward::fuzz
