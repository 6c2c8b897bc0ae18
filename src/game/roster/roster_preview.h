#pragma once
// RosterPreview: the 3D stage behind the roster page. While it is enabled (the page shows) its
// stage — camera, light and the roster's models on a turntable — is switched on and the menu's
// opaque backdrop off, so the models show through the page; disabling it puts both back.
//
// The turntable spins on unscaled time (the menu may run with the game paused). The camera slides
// with the screen's shape, between `portraitShift` (a phone held upright: the page fills the lower
// half, so the model is framed above it) and `landscapeShift` (the page on the right: the model on
// the left), added to the camera's position as configured.

#include <vector>

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class Transform;
class TypeRegistry;
}  // namespace host

class RosterPreview : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> stage;
  std::vector<host::Ref<host::Entity>> backdrop;
  host::Ref<host::Transform> turntable;
  float spinSpeed = 20.0f;  // degrees per second
  host::Ref<host::Transform> previewCamera;
  glm::vec3 landscapeShift{0.0f};
  glm::vec3 portraitShift{0.0f};

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Frame();
  glm::vec3 m_CameraRest{0.0f};
  bool m_RestCaptured = false;
};
