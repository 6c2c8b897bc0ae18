#include "client/scene/frame_builder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/core/engine.h"

namespace client {

void FrameBuilder::Build(host::Engine& engine, RenderFrame& frame) {
  const float aspect = static_cast<float>(frame.width) / static_cast<float>(std::max(frame.height, 1));
  frame.camera.position = {0.0f, 12.0f, -16.0f};
  frame.camera.view = glm::lookAt(frame.camera.position, glm::vec3(0.0f), glm::vec3(0, 1, 0));
  frame.camera.projection = glm::perspective(glm::radians(50.0f), aspect, 0.3f, 500.0f);
}

}  // namespace client
