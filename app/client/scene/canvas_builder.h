#pragma once
// CanvasBuilder: fills the interface part of a RenderFrame from the scene's canvases.

#include "client/render/render_frame.h"

namespace host {
class Engine;
}

namespace client {

class CanvasBuilder {
 public:
  void Build(host::Engine& engine, RenderFrame& frame);
};

}  // namespace client
