#pragma once
// Kestrane::SetShaderForPartRoad: hands the road's bend offset to a segment's material every frame,
// as the vector property "_OffSetV" = (posX, posY, 0, 0); the client's mesh shader bends the tunnel
// by it. Each wall of a segment carries one, for its own renderer. Without a renderer (or a road
// manager) it does nothing.

#include <glm/vec4.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Renderer;
}  // namespace host

namespace Kestrane {

class SetShaderForPartRoad : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static constexpr const char* k_OffsetProperty = "_OffSetV";

  host::Ref<host::Renderer> meshRenderer;  // found before the first frame
  float OffShaderX = 0.0f;
  float OffShaderY = 0.0f;
  glm::vec4 vector{0.0f};
  float poX = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace Kestrane
