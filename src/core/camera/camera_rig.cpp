/*
 * Turns pan, zoom and tracking requests into a target pose, and eases the camera towards it each
 * frame. Requests change lookPosition, zoomDist and cameraPosition; Update then smooths
 * currentLookPosition and the transform after them. The look bounds depend on the target pose and
 * the zoom limits on the screen, so Refresh renews both before a frame's movement. Measuring
 * borrows the entity's own transform: the measuring methods pose it, cast rays through the screen
 * and put it back before returning. Awake has to run first, as it supplies the floor plane, the
 * camera and the two viewing angles.
 */
#include "core/camera/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtx/quaternion.hpp>

#include "core/camera/camera_clock.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/smooth_damp.h"
#include "host/input/screen.h"
#include "host/render/camera.h"

namespace Core::Camera {

using host::SmoothDamp;

namespace {

constexpr glm::vec3 k_Up{0.0f, 1.0f, 0.0f};

// Change of base. The base must be positive and not 1, and the value above 0; ApplyZoom passes
// values of at least 1.
float LogBase(float base, float value) { return std::log(value) / std::log(base); }

}  // namespace

void CameraRig::Register(host::TypeRegistry& registry) {
  registry.Record<Rect>("Core.Camera.Rect")
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height);
  registry.Type<CameraRig>("Core.Camera.CameraRig")
      .Base<host::Behaviour>()
      .Field("lookDampFactor", &CameraRig::lookDampFactor)
      .Field("movementDampFactor", &CameraRig::movementDampFactor)
      .Field("nearestZoom", &CameraRig::nearestZoom)
      .Field("furthestZoom", &CameraRig::furthestZoom)
      .Field("maxZoom", &CameraRig::maxZoom)
      .Field("zoomLogFactor", &CameraRig::zoomLogFactor)
      .Field("zoomRecoverSpeed", &CameraRig::zoomRecoverSpeed)
      .Field("floorY", &CameraRig::floorY)
      .Field("zoomedCamAngle", &CameraRig::zoomedCamAngle)
      .Field("mapSize", &CameraRig::mapSize)
      .Field("springyZoom", &CameraRig::springyZoom)
      .Field("furthestZoomShowsWholeMap", &CameraRig::furthestZoomShowsWholeMap);
}

host::Camera* CameraRig::cachedCamera() const { return m_Camera.Get(); }

void CameraRig::Awake() {
  m_Camera = GetComponent<host::Camera>();
  m_FloorPlane = host::Plane(k_Up, glm::vec3(0.0f, floorY, 0.0f));
  // Keep the configured limits before the first Refresh, which may overwrite the public ones with
  // fitted values.
  m_ConfiguredFurthestZoom = furthestZoom;
  m_ConfiguredMaxZoom = maxZoom;
  const host::Transform& self = transform();
  float enter = 0.0f;
  const host::Ray forward(self.position(), self.forward());
  // When the view direction misses the floor, both look points keep their earlier values and the
  // zoom distance below is measured from there.
  if (m_FloorPlane.Raycast(forward, enter)) lookPosition = currentLookPosition = forward.GetPoint(enter);
  cameraPosition = self.position();
  // Each rotation turns straight up into the direction from the look point back to the camera,
  // hence the negated forward. ToCamVectorAt blends the two and applies the result to k_Up.
  m_MinZoomRotation = glm::rotation(k_Up, -self.forward());
  if (const host::Transform* zoomed = zoomedCamAngle.Get()) m_MaxZoomRotation = glm::rotation(k_Up, -zoomed->forward());
  else m_MaxZoomRotation = m_MinZoomRotation;
  zoomDist = rawZoomDist = glm::distance(currentLookPosition, cameraPosition);
}

void CameraRig::Start() { Refresh(); }

void CameraRig::Refresh() {
  // The fit comes first because it can change zoomDist and cameraPosition, and the bounds are
  // measured from that pose.
  if (furthestZoomShowsWholeMap) FitFurthestZoomToScreen();
  RecalculateBoundingRect();
}

void CameraRig::Update() {
  Refresh();
  if (host::Entity* target = trackingObject.Get()) {
    PanTo(target->transform().position());
    // A target that went inactive still gets this last pan, then tracking ends and the view stays
    // there.
    if (!target->activeInHierarchy()) trackingObject = nullptr;
  } else if (trackingObject.IsAssigned()) {
    trackingObject = nullptr;  // destroyed
  }
  const float frameTime = CameraFrameTime();
  currentLookPosition = SmoothDamp(currentLookPosition, lookPosition, m_CurrentLookVelocity, lookDampFactor, frameTime);
  host::Transform& self = transform();
  // Move before turning: LookAt needs the new position to face the smoothed look point.
  self.set_position(SmoothDamp(self.position(), cameraPosition, m_CurrentCamVelocity, movementDampFactor, frameTime));
  self.LookAt(currentLookPosition, k_Up);
}

void CameraRig::PanCamera(const glm::vec3& delta) {
  lookPosition += delta;
  // The rectangle's y and height run along world z, so lookBounds.y limits lookPosition.z.
  lookPosition.x = std::clamp(lookPosition.x, lookBounds.x, lookBounds.x + lookBounds.width);
  lookPosition.z = std::clamp(lookPosition.z, lookBounds.y, lookBounds.y + lookBounds.height);
  cameraPosition = lookPosition + GetToCamVector() * zoomDist;
}

void CameraRig::PanTo(const glm::vec3& position) {
  lookPosition = {std::clamp(position.x, lookBounds.x, lookBounds.x + lookBounds.width), floorY,
                  std::clamp(position.z, lookBounds.y, lookBounds.y + lookBounds.height)};
  cameraPosition = lookPosition + GetToCamVector() * zoomDist;
}

// Order matters: set the distance, place the target camera for it, measure the bounds from that
// pose, then clamp the look point to them.
void CameraRig::SetZoom(float distance) {
  if (!std::isfinite(distance)) return;
  ApplyZoom(distance);
  // The bounds are those of the new distance and angle: measured from the old pose they would clamp
  // a zoom in at the map's edge to the tighter bounds of the zoom it left.
  cameraPosition = lookPosition + GetToCamVector() * zoomDist;
  RecalculateBoundingRect();
  // A pan by nothing clamps the look point into the new bounds and rebuilds cameraPosition from
  // it.
  PanCamera(glm::vec3(0.0f));
}

// Changes only the two distances; the caller must rebuild cameraPosition afterwards. The added 1
// makes the elastic curve start at the limit itself, as log 1 is 0. With limits 15 and 40, maxZoom
// 60 and factor 10, a request of 49 shows 40 + log10(10) = 41, and a request of 6 shows 14. Beyond
// maxZoom the shown distance stops growing, at about 41.3, while rawZoomDist keeps the full
// request.
void CameraRig::ApplyZoom(float z) {
  if (!springyZoom) {
    rawZoomDist = zoomDist = std::clamp(z, nearestZoom, furthestZoom);
    return;
  }
  rawZoomDist = z;
  if (z > furthestZoom)
    zoomDist = furthestZoom + LogBase(zoomLogFactor, std::min(z, maxZoom) - furthestZoom + 1.0f);
  else if (z < nearestZoom)
    zoomDist = nearestZoom - LogBase(zoomLogFactor, nearestZoom - z + 1.0f);
  else
    zoomDist = z;
}

void CameraRig::ZoomDecay() {
  if (!springyZoom) return;
  float r = rawZoomDist;
  const float k = zoomRecoverSpeed * CameraFrameTime();
  if (r > furthestZoom)
    r = std::max(r - (r - furthestZoom) * k, furthestZoom);
  else if (r < nearestZoom)
    r = std::min(r + (nearestZoom - r) * k, nearestZoom);
  else
    return;
  SetZoom(r);
}

void CameraRig::TrackObject(host::Entity& entity) {
  trackingObject = &entity;
  PanTo(entity.transform().position());
}

float CameraRig::CalculateZoomRatio() const {
  // Equal limits leave no range to divide by, so the ratio is 0.
  if (nearestZoom == furthestZoom) return 0.0f;
  return std::clamp((zoomDist - nearestZoom) / (furthestZoom - nearestZoom), 0.0f, 1.0f);
}

// The angle eases out between the nearest zoom (t = 0, the zoomed angle) and the furthest (t = 1,
// the angle found in Awake). Halfway, t = 0.5 gives s = 1 - 0.25 = 0.75, so most of the turn
// happens close to the floor. Elastic overshoot leaves the angle alone, since t is clamped.
glm::vec3 CameraRig::ToCamVectorAt(float distance) const {
  const float range = furthestZoom - nearestZoom;
  const float t = range != 0.0f ? std::clamp((distance - nearestZoom) / range, 0.0f, 1.0f) : 0.0f;
  const float s = 1.0f - (1.0f - t) * (1.0f - t);
  return glm::slerp(m_MaxZoomRotation, m_MinZoomRotation, s) * k_Up;
}

host::Ray CameraRig::GetRayForPointer(glm::vec2 screenPosition) const {
  const host::Camera* camera = m_Camera.Get();
  // Without a camera, any screen position gives the entity's own forward ray.
  return camera ? camera->ScreenPointToRay({screenPosition, 0.0f}) : host::Ray(transform().position(), transform().forward());
}

glm::vec3 CameraRig::GetScreenPos(const glm::vec3& worldPosition) const {
  const host::Camera* camera = m_Camera.Get();
  return camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
}

glm::vec3 CameraRig::FloorPointOf(glm::vec2 screenPosition) const {
  const host::Ray ray = GetRayForPointer(screenPosition);
  float enter = 0.0f;
  // Plane::Raycast already refuses rays within eight smallest floats of parallel.
  if (!m_FloorPlane.Raycast(ray, enter)) return glm::vec3(0.0f);
  return ray.GetPoint(enter);
}

bool CameraRig::VisibleFloor(float& dx, float& dzBottom, float& dzTop) const {
  const auto width = static_cast<float>(host::Screen::width());
  const auto height = static_cast<float>(host::Screen::height());
  float enter = 0.0f;
  const auto floorPoint = [&](glm::vec2 p, glm::vec3& out) {
    const host::Ray ray = GetRayForPointer(p);
    if (!m_FloorPlane.Raycast(ray, enter)) {
      out = glm::vec3(0.0f);
      return false;
    }
    out = ray.GetPoint(enter);
    return true;
  };
  glm::vec3 bottomLeft, topLeft, centre;
  // The single & is deliberate in effect: && would stop at the first miss and leave later points
  // unset, though they are read below.
  const bool hits = floorPoint({0.0f, 0.0f}, bottomLeft) & floorPoint({0.0f, height}, topLeft) &
                    floorPoint({width * 0.5f, height * 0.5f}, centre);
  dx = centre.x - bottomLeft.x;
  dzBottom = centre.z - bottomLeft.z;
  dzTop = topLeft.z - centre.z;
  return hits;
}

// The extents must belong to the target pose, not to the smoothed one on screen, so the transform
// is moved there for the measurement and returned afterwards.
void CameraRig::RecalculateBoundingRect() {
  host::Transform& self = transform();
  const glm::vec3 position = self.position();
  const glm::quat rotation = self.rotation();
  self.set_position(cameraPosition);
  // LookAt needs a direction, which two equal points do not give.
  if (cameraPosition != lookPosition) self.LookAt(lookPosition, k_Up);
  float dx = 0.0f, dzBottom = 0.0f, dzTop = 0.0f;
  VisibleFloor(dx, dzBottom, dzTop);
  // Each side is pulled in by the floor seen beyond the look point. A map from x = -10 with width
  // 20 and dx = 4 lets the look point run from -6 to 6.
  lookBounds = {mapSize.x + dx, mapSize.y + dzBottom, std::max(0.0f, mapSize.width - 2.0f * dx),
                std::max(0.0f, mapSize.height - dzBottom - dzTop)};
  // A map smaller than the visible floor is framed in the middle of the view.
  if (mapSize.width - 2.0f * dx < 0.0f) lookBounds.x = mapSize.x + mapSize.width * 0.5f;
  // The view reaches unequally far up and down, so the look point sits off the map's middle to
  // centre the visible strip. With the map from -10 to 10, dzBottom 10 and dzTop 14, it lands at
  // -2 and the view spans -12 to 12.
  if (mapSize.height - dzBottom - dzTop < 0.0f)
    lookBounds.y = mapSize.y + (mapSize.height + dzBottom - dzTop) * 0.5f;
  self.set_position(position);
  // The camera goes back to facing the smoothed look point; the saved rotation serves only when
  // the two positions coincide.
  if (position != currentLookPosition) self.LookAt(currentLookPosition, k_Up);
  else self.set_rotation(rotation);
}

float CameraRig::CalculateWholeMapZoom() {
  host::Transform& self = transform();
  const glm::vec3 position = self.position();
  const glm::quat rotation = self.rotation();
  const glm::vec3 centre(mapSize.x + mapSize.width * 0.5f, floorY, mapSize.y + mapSize.height * 0.5f);
  // Poses the camera over the map's middle at a trial distance, with the angle belonging to that
  // distance. The pose stays changed until the end of the method.
  const auto covers = [&](float distance) {
    self.set_position(centre + ToCamVectorAt(distance) * distance);
    self.LookAt(centre, k_Up);
    float dx = 0.0f, dzBottom = 0.0f, dzTop = 0.0f;
    // A top edge above the horizon sees floor without end.
    if (!VisibleFloor(dx, dzBottom, dzTop)) dzTop = std::numeric_limits<float>::infinity();
    return 2.0f * dx >= mapSize.width && dzBottom + dzTop >= mapSize.height;
  };
  // The visible floor grows with the distance: bisect between the nearest zoom and a far bound.
  float lo = nearestZoom, hi = std::max(nearestZoom * 2.0f, 1.0f);
  while (!covers(hi) && hi < 1e5f) hi *= 2.0f;
  // If the nearest zoom already covers the map, the interval closes here and the loop is skipped.
  if (covers(lo)) hi = lo;
  // hi stays on a covering distance while lo does not cover, so returning hi errs towards showing
  // slightly too much. From 15 to 30, eleven halvings bring the gap under 0.01.
  for (int i = 0; i < 24 && hi - lo > 0.01f; ++i) {
    const float mid = 0.5f * (lo + hi);
    (covers(mid) ? hi : lo) = mid;
  }
  self.set_position(position);
  self.set_rotation(rotation);
  return hi;
}

void CameraRig::FitFurthestZoomToScreen() {
  const glm::ivec2 screen(host::Screen::width(), host::Screen::height());
  // Refitting on an unchanged screen would repeat the whole search every frame.
  if (screen == m_FittedScreen) return;
  m_FittedScreen = screen;
  // The whole-map distance depends on the viewing angle, which depends on furthestZoom: measure it
  // with the configured range, then grow the range to it.
  furthestZoom = m_ConfiguredFurthestZoom;
  maxZoom = m_ConfiguredMaxZoom;
  const float whole = CalculateWholeMapZoom();
  if (whole > furthestZoom) {
    // Keeps the elastic range as wide as configured: limits 40 and 60 with a fit of 70 become 70
    // and 90.
    maxZoom = m_ConfiguredMaxZoom + (whole - m_ConfiguredFurthestZoom);
    furthestZoom = whole;
  }
  // The same request can show a different distance under the new limits. Refresh measures the
  // bounds right after this.
  ApplyZoom(rawZoomDist);
  cameraPosition = lookPosition + GetToCamVector() * zoomDist;
}

}  // namespace Core::Camera
