// libFuzzer target: one input is the bytes of a save file, decrypted as the game reads it.
#include "core/data/encrypted_save_file.h"
#include "core/data/save_file_error.h"
#include "fuzz_files.h"

namespace {
constexpr const char* k_Device = "drakeward-fuzz-device";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drakeward::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = drakeward::fuzz::WriteInput("save", data, size);
  try {
    (void)Core::Data::EncryptedSaveFile::ReadText(file, k_Device);
  } catch (const Core::Data::SaveFileError&) {
  }
  return 0;
}
