// libFuzzer target: one input is a template file.
#include "content_fuzz_root.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drakeward::fuzz::PrepareContentFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  drakeward::fuzz::LoadContentInput(drakeward::fuzz::ContentInput::Template, data, size);
  return 0;
}
