// libFuzzer target: one input is a `drakeward run --script` file.
#include "fuzz_files.h"
#include "host/input/input_script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drakeward::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)host::InputScript::Load(drakeward::fuzz::WriteInput("script.json", data, size));
  } catch (const host::InputScriptError&) {
  }
  return 0;
}
