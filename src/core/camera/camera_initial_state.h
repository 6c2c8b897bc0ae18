#pragma once
// CameraInitialState: a level's starting view. Before the first frame it sets the rig on its entity
// to the nearest or the furthest zoom (or leaves the zoom), then jumps the look point to
// `initialLookAt` when one is set. With a rig whose furthest zoom shows the whole map, FurthestZoom
// opens the level on all of it, whatever the shape of the screen.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Transform;
class TypeRegistry;
}  // namespace host

namespace Core::Camera {

enum class StartZoomMode { NoChange = 0, FurthestZoom = 1, NearestZoom = 2 };

class CameraInitialState : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  StartZoomMode startZoomMode = StartZoomMode::NoChange;
  host::Ref<host::Transform> initialLookAt;

  void Start() override;
};

}  // namespace Core::Camera
