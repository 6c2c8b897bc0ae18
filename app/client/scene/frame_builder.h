#pragma once
// FrameBuilder: fills the world part of a RenderFrame from the active scene.

#include "client/render/render_frame.h"

namespace host {
class Engine;
}

namespace client {

class FrameBuilder {
 public:
  void Build(host::Engine& engine, RenderFrame& frame);
};

}  // namespace client
