#pragma once
// Kestrane::SwipeManager: tells which way a held drag points (eight directions) once it is
// minSwipeLength pixels long; None for a shorter drag and after release. Each new direction is
// logged with its name. Runs every frame; SwipeDetection() is also an entry point for configured events.
//
// Class-wide Instance: the first swipe manager registers; it is cleared when that one is destroyed.

#include <glm/vec2.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "play_state/runner/runner_types.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class SwipeManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static SwipeManager* Instance() { return s_Instance.Get(); }

  float minSwipeLength = 200.0f;  // pixels
  glm::vec2 currentSwipe{0.0f};
  Swipes direction = Swipes::None;
  glm::vec2 fingerStart{0.0f}, fingerEnd{0.0f};

  void Awake() override;
  void Update() override { SwipeDetection(); }
  void SwipeDetection();

  // The swipe rules for one frame's pointer state (callable by tests).
  void Detect(bool pressedNow, bool held, bool releasedNow, const glm::vec2& pointer);
  // The direction of a swipe vector, or `previous` exactly on a boundary; None when too short.
  Swipes Classify(const glm::vec2& swipe, Swipes previous) const;

 private:
  static inline host::Ref<SwipeManager> s_Instance;
};

}  // namespace Kestrane
