// The content fuzz targets' types when the build links the game: every type data can name.
#include "fuzz_types.h"
#include "register_all_types.h"

namespace drakeward::fuzz {

void RegisterContentTypes() {
  RegisterAllTypes();
  RegisterFuzzTypes();
}

}  // namespace drakeward::fuzz
