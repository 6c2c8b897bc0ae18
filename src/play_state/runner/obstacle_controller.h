#pragma once
// Kestrane::ObstacleContrller: an obstacle of the tunnel. Each time it is placed (it is switched on)
// it may take a random rotation and scale and may start spinning; a centred obstacle moves to the
// tunnel's mid-height 0.05 s later (timed in Update, so a placement starts no routine and allocates
// nothing). It spins whatever the play state.

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class ObstacleContrller : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  bool isCenter = false;
  float scaleFrequency = 0.0f;
  glm::vec3 minScale{1.0f};
  glm::vec3 maxScale{2.0f};
  bool randomRotationAtStart = false;
  glm::vec3 minRotation{0.0f};  // Euler degrees
  glm::vec3 maxRotation{0.0f};
  float rotationFrequency = 0.0f;
  glm::vec3 dirRotation{0.0f};
  float minSpeedRotation = 3.0f;
  float maxSpeedRotaion = 6.0f;

  float currentSpeedRotation = 0.0f;
  bool isRotate = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Center();

  float m_CenterAt = -1.0f;  // game time of the pending move to mid-height; negative: none
  glm::vec3 m_PlacedScale{1.0f};  // the template's scale, which every placement starts from
};

}  // namespace Kestrane
