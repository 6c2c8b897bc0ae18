#include "client/scene/canvas_builder.h"

#include "host/core/engine.h"

namespace client {

void CanvasBuilder::Build(host::Engine& engine, RenderFrame& frame) {}

}  // namespace client
