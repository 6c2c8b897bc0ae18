#pragma once
// CreatureFollowCamera: a third-person camera on the camera's entity. It orbits `target` at
// `distance` (yaw and pitch in degrees, changed by the player's look input), follows it smoothly,
// swings in behind it while it moves and nobody looks around, and never passes through what
// `collisionMask` names: a sphere cast from the target's head to the wanted place pulls it in front
// of walls and ground.

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/physics/layer_mask.h"

namespace host {

class TypeRegistry;

class CreatureFollowCamera : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  // Turns the orbit by degrees; pitch is kept within minPitch..maxPitch.
  void Orbit(float yawDegrees, float pitchDegrees);
  // The player's look input: Orbit scaled by lookSensitivity().
  void Look(float yawDegrees, float pitchDegrees) { Orbit(yawDegrees * s_LookSensitivity, pitchDegrees * s_LookSensitivity); }
  // How strongly the player's look input turns every follow camera (1 = as configured). Process-wide:
  // the game sets it from its options, before and while any level runs.
  static float lookSensitivity() { return s_LookSensitivity; }
  static void set_lookSensitivity(float scale) { s_LookSensitivity = scale; }
  float yaw() const { return m_Yaw; }
  float pitch() const { return m_Pitch; }
  // The camera's facing on the ground plane: where "forward" sends the player.
  glm::vec3 flatForward() const;
  glm::vec3 flatRight() const;

  void Start() override;
  void LateUpdate() override;
  // Places the camera at once (no smoothing), as at the start of a level.
  void Snap();

  Ref<Transform> target;
  float distance = 9.0f;
  float height = 2.0f;          // the point looked at, above the target's feet
  float startPitch = 18.0f;
  float minPitch = -35.0f;
  float maxPitch = 75.0f;
  float followSharpness = 10.0f;  // per second; higher follows more tightly
  float recenterDelay = 1.5f;   // seconds without look input before it swings in behind a moving target
  float recenterSpeed = 90.0f;  // degrees per second
  float probeRadius = 0.35f;
  LayerMask collisionMask = LayerMask::Of(0);

 private:
  glm::vec3 WantedPosition(const glm::vec3& pivot, float* clippedDistance) const;
  void Place(float sharpness, float dt);

  static inline float s_LookSensitivity = 1.0f;

  float m_Yaw = 0.0f;
  float m_Pitch = 18.0f;
  float m_SinceLook = 100.0f;
  bool m_Started = false;
  glm::vec3 m_LastTarget{0.0f};
  glm::vec3 m_Pivot{0.0f};  // the smoothed point looked at
  float m_Distance = 9.0f;  // the distance used, pulled in by walls and eased back out
};

}  // namespace host
