#pragma once
// HealthVisualizer: a two-bar health bar that faces the camera. The health bar's x scale is the
// normalised health and the background's the rest; with showWhenFull off the bar's entity hides at
// full health. It listens to one record's healthChanged at a time (see AssignDamageable).
// With `minimumScreenWidth` above 0 the bar grows (keeping its proportions) whenever the camera is so
// far that its one-metre width would show narrower than that many pixels, so it stays readable at
// every zoom.

#include "core/health/damageable_behaviour.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/transform.h"

namespace host {
class Camera;
class TypeRegistry;
}

namespace Core::Health {

class HealthVisualizer : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  void Awake() override;
  // Faces the main camera (none in a scene without cameras).
  void Start() override;
  // After every Update, so the bar faces the camera however its agent turned this frame.
  void LateUpdate() override;

  // Moves the healthChanged subscription to `damageable` (see DeathEffect::AssignDamageable).
  void AssignDamageable(Damageable* damageable, const host::Object* owner = nullptr);
  void UpdateHealth(float normalizedHealth);
  // Activates or deactivates the visualizer's own entity.
  void SetVisible(bool visible);

  host::Ref<DamageableBehaviour> damageableBehaviour;
  host::Ref<host::Transform> healthBar;
  host::Ref<host::Transform> backgroundBar;
  bool showWhenFull = false;
  float minimumScreenWidth = 0.0f;  // pixels; 0 keeps the bar at its world size

 private:
  void OnHealthChanged(HealthChangeInfo info);

  void KeepReadable(const host::Camera& camera);

  host::Ref<host::Transform> m_CameraToFace;
  host::Ref<host::Camera> m_Camera;
  glm::vec3 m_BaseScale{1.0f};
  Damageable* m_Damageable = nullptr;
  host::ObjectHandle m_DamageableOwner;
};

}  // namespace Core::Health
