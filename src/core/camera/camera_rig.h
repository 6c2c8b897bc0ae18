#pragma once
// CameraRig: the level camera, a perspective camera on this behaviour's entity that orbits a look
// point on a flat floor. The rig owns the look point, the zoom distance and the viewing angle, keeps
// the look point where the whole visible floor stays inside `mapSize`, follows a target entity on
// request and smooths the camera towards its target pose every frame.
//
// World directions: the floor is horizontal at `floorY`; x is left/right and z back/forward.
// Zoom: `rawZoomDist` is what was asked for, `zoomDist` what the camera shows. With `springyZoom`
// a request outside [nearestZoom, furthestZoom] overshoots elastically (logarithmically) and
// ZoomDecay pulls it back a fraction per frame; without, requests are clamped.
// Invariant: cameraPosition = lookPosition + GetToCamVector() × zoomDist after every pan, jump or
// zoom; lookBounds never has a negative width or height.
//
// Beyond the classic rig: with `furthestZoomShowsWholeMap` the furthest zoom grows, for the
// screen's current shape, to the distance at which the whole map is in view (a phone held upright
// needs a lot more distance than a wide window), so the player can always zoom out to see every part
// of the level. When the map is smaller than the visible floor the look point stays at the map's
// middle, so the map is framed in the centre instead of against one edge.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/ray.h"
#include "host/core/ref.h"

namespace host {
class Camera;
class Entity;
class Transform;
class TypeRegistry;
}  // namespace host

namespace Core::Camera {

// An axis-aligned rectangle on the floor: x and y are the minimum world x and world z.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool operator==(const Rect&) const = default;
};

class CameraRig : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured per instance (declared order).
  float lookDampFactor = 0.0f;      // seconds
  float movementDampFactor = 0.0f;  // seconds
  float nearestZoom = 15.0f;
  float furthestZoom = 40.0f;
  float maxZoom = 60.0f;
  float zoomLogFactor = 10.0f;
  float zoomRecoverSpeed = 20.0f;  // per second
  float floorY = 0.0f;
  host::Ref<host::Transform> zoomedCamAngle;  // its forward is the viewing direction at nearestZoom
  Rect mapSize{-10.0f, -10.0f, 20.0f, 20.0f};
  bool springyZoom = true;
  bool furthestZoomShowsWholeMap = false;

  // Properties
  const host::Plane& floorPlane() const { return m_FloorPlane; }
  glm::vec3 lookPosition{0.0f};         // the target look point
  glm::vec3 currentLookPosition{0.0f};  // the smoothed look point the camera faces
  glm::vec3 cameraPosition{0.0f};       // the target camera position
  Rect lookBounds{};                    // the allowed range of the look point's x and z
  float zoomDist = 0.0f;                // effective
  float rawZoomDist = 0.0f;             // requested
  host::Ref<host::Entity> trackingObject;
  host::Camera* cachedCamera() const;

  // Operations
  void PanCamera(const glm::vec3& delta);  // does not change tracking
  void PanTo(const glm::vec3& position);   // at floor height
  // Non-finite requests are ignored: nothing changes.
  void SetZoom(float distance);
  void ZoomCameraRelative(float delta) { SetZoom(rawZoomDist + delta); }
  void ZoomDecay();
  void TrackObject(host::Entity& entity);
  void StopTracking() { trackingObject = nullptr; }
  float CalculateZoomRatio() const;
  glm::vec3 GetToCamVector() const { return ToCamVectorAt(zoomDist); }
  host::Ray GetRayForPointer(glm::vec2 screenPosition) const;
  glm::vec3 GetScreenPos(const glm::vec3& worldPosition) const;
  void RecalculateBoundingRect();
  // Fits the furthest zoom to the screen (when it shows the whole map) and recomputes the bounds:
  // what the rig does before its first frame and at the start of every frame.
  void Refresh();
  // The floor point under a screen position; the zero vector when the ray misses the floor.
  glm::vec3 FloorPointOf(glm::vec2 screenPosition) const;
  // The nearest zoom distance at which the whole map is in view on the current screen (the look
  // bounds shrink to a point there).
  float CalculateWholeMapZoom();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  glm::vec3 ToCamVectorAt(float distance) const;
  // The visible floor around the look point for the current camera pose: centre-to-left at the
  // bottom edge, and centre-to-bottom and top-to-centre along z. False when a ray misses the floor.
  bool VisibleFloor(float& dx, float& dzBottom, float& dzTop) const;
  void FitFurthestZoomToScreen();
  void ApplyZoom(float distance);

  host::Ref<host::Camera> m_Camera;
  glm::vec3 m_CurrentLookVelocity{0.0f};
  glm::quat m_MinZoomRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat m_MaxZoomRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 m_CurrentCamVelocity{0.0f};
  host::Plane m_FloorPlane{};
  // The configured furthest and max zoom, which the whole-map fit grows from.
  float m_ConfiguredFurthestZoom = 0.0f;
  float m_ConfiguredMaxZoom = 0.0f;
  glm::ivec2 m_FittedScreen{0, 0};
};

}  // namespace Core::Camera
