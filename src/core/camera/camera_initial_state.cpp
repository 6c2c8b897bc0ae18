/*
 * Sets a level's opening view once, in Start, by driving the rig on the same entity: refresh, then
 * zoom, then pan. The pan comes last because PanTo clamps to the look bounds, which SetZoom
 * measures anew for the chosen distance.
 */
#include "core/camera/camera_initial_state.h"

#include "core/camera/camera_rig.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/transform.h"

namespace Core::Camera {

void CameraInitialState::Register(host::TypeRegistry& registry) {
  registry.Enum<StartZoomMode>("Core.Camera.CameraInitialState.StartZoomMode",
                               {{"NoChange", StartZoomMode::NoChange},
                                {"FurthestZoom", StartZoomMode::FurthestZoom},
                                {"NearestZoom", StartZoomMode::NearestZoom}});
  registry.Type<CameraInitialState>("Core.Camera.CameraInitialState")
      .Base<host::Behaviour>()
      .Field("startZoomMode", &CameraInitialState::startZoomMode)
      .Field("initialLookAt", &CameraInitialState::initialLookAt);
}

void CameraInitialState::Start() {
  CameraRig* rig = GetComponent<CameraRig>();
  if (!rig) {
    host::Log::Error("[UI] CameraInitialState needs a CameraRig on \"{}\"", entity().name());
    return;
  }
  // The rig's own start (its bounds, the whole-map fit) may not have run yet: the host starts
  // behaviours in its own order.
  rig->Refresh();
  // Read the limits only after Refresh, which may have raised furthestZoom to fit the map.
  switch (startZoomMode) {
    case StartZoomMode::NearestZoom: rig->SetZoom(rig->nearestZoom); break;
    case StartZoomMode::FurthestZoom: rig->SetZoom(rig->furthestZoom); break;
    case StartZoomMode::NoChange: break;
  }
  // Only the target's x and z count, since PanTo puts the look point at floor height.
  if (const host::Transform* target = initialLookAt.Get()) rig->PanTo(target->position());
}

}  // namespace Core::Camera
