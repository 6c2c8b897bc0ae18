#pragma once
// Kestrane::CameraController: the runner's follow camera. Once the play-state manager has a
// character (checked once a frame, from the end of the first frame and after every character
// change) it keeps its offset to it, and while a game is played follows it with critically damped
// smoothing, kept inside the tunnel. ShakeCamera() shakes it round where it stands for
// shakeDuration / decreaseFactor seconds, then puts it back.
//
// Class-wide Instance: the first camera controller registers; it is cleared when that one is destroyed.

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/transform.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class CameraController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static CameraController* Instance() { return s_Instance.Get(); }

  host::Ref<host::Transform> playerTransform;
  glm::vec3 velocity{0.0f};
  glm::vec3 originalDistance{0.0f};
  float smoothTime = 0.01f;  // seconds
  float shakeDuration = 0.1f;
  float shakeAmount = 0.2f;
  float decreaseFactor = 0.3f;
  glm::vec3 originalPos{0.0f};
  float currentShakeDuration = 0.0f;
  float timeLast = 0.0f, currentDistance = 0.0f;

  bool isShaking() const { return m_Shaking; }

  void ShakeCamera();
  void FixPosition();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void OnChangeCharacter(int index);
  host::Routine WaitForCharacter();
  host::Routine Shake();

  static inline host::Ref<CameraController> s_Instance;
  bool m_Shaking = false;
};

}  // namespace Kestrane
