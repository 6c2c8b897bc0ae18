#include "commands/run_extension.h"

namespace drakeward {

// One line per feature: `extensions.push_back(MakeXxxRunExtension());`, declared in its header.
RunExtensions MakeRunExtensions() {
  RunExtensions extensions;
  return extensions;
}

}  // namespace drakeward
