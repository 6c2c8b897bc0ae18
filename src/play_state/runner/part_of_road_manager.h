#pragma once
// Kestrane::PartOfRoadManager: one tunnel segment — four walls placed around the tunnel's inner
// width and height, and a floor (its first child, with a PlaneController) that carries one obstacle
// or pickup. Each physics step of a game being played, a segment more than 20 units behind the
// character moves to the front of the tunnel (RoadManager::posBegin), swaps its item for a new one,
// and the front moves on by 9.97.

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class PlaneController;

class PartOfRoadManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured: the four walls.
  host::Ref<host::Entity> left, right, top, bot;

  // The floor's PlaneController (the segment's first child), or null.
  PlaneController* floor() const;

  void Start() override;
  void FixedUpdate() override;

  // Moves the segment to the front when it is more than 20 units behind `characterZ`; returns
  // whether it moved (FixedUpdate's work, callable by tests).
  bool RecycleIfPassed(float characterZ);
};

}  // namespace Kestrane
