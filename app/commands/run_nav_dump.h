#pragma once
// `drakeward run --nav-dump FILE.obj`: after the run, writes the scene's navigation mesh (with the
// obstacles carved at that moment) as a Wavefront OBJ file, one group per area.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeNavDumpRunExtension();

}  // namespace drakeward
