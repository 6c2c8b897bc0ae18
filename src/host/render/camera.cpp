/*
 * Converts points between world, camera, viewport and screen spaces and builds the matrices for
 * drawing. The conversions chain small steps, world to camera to viewport to screen and back
 * again, with z carried through as the distance in front of the camera. Results are computed on
 * each call from the entity's transform, the public fields and the current screen size, so nothing
 * needs refreshing after a change. Enabling a camera puts it in the render world's list, which
 * main() searches.
 */
#include "host/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/transform.h"
#include "host/render/render_world.h"
#include "host/input/screen.h"

namespace host {
namespace {

// Keeps a projection finite for points on the camera's plane (z = 0).
float SafeDepth(float z) {
  constexpr float k_Tiny = 1e-6f;
  if (std::abs(z) >= k_Tiny) return z;
  // The sign survives the clamp: -1e-7 becomes -1e-6, while 0 becomes +1e-6.
  return z < 0.0f ? -k_Tiny : k_Tiny;
}

}  // namespace

Camera* Camera::main() {
  RenderWorld* world = RenderWorld::Current();
  if (!world || world->cameras().empty()) return nullptr;
  for (Camera* camera : world->cameras())
    if (camera->CompareTag(k_MainCameraTag)) return camera;
  return world->cameras().front();
}

void Camera::OnEnable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) world->Add(*this);
}

void Camera::OnDisable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) world->Remove(*this);
}

float Camera::viewportX() const { return rect.x * static_cast<float>(Screen::width()); }
float Camera::viewportY() const { return rect.y * static_cast<float>(Screen::height()); }
// At least one pixel, so that aspect() and ScreenToViewportPoint never divide by zero. Rounds to
// nearest: 0.5 of a 1281-pixel screen is 640.5, giving 641.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(rect.z * Screen::width()))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(rect.w * Screen::height()))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// The entity's scale is left out, so a scaled camera does not distort its projections;
// ViewportToWorldPoint likewise uses position and rotation alone.
glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::viewMatrix() const {
  // The flip stands on the left so that it acts after the move to camera space: a point 5 m ahead
  // goes from z = 5 to z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCameraMatrix();
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * aspect();
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// Divides by the visible half-size at the point's depth. With a 60 degree field of view, z = 10
// gives a half-height of about 5.77, so y = 5.77 lands on 1, the top edge. In perspective a point
// behind the camera comes out mirrored, and the unclamped z in the result is how a caller can
// tell.
glm::vec3 Camera::CameraToViewport(const glm::vec3& p) const {
  float halfHeight = orthographicSize;
  if (!orthographic) halfHeight = SafeDepth(p.z) * std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * aspect();
  return {0.5f + 0.5f * p.x / halfWidth, 0.5f + 0.5f * p.y / halfHeight, p.z};
}

glm::vec3 Camera::ViewportToCamera(const glm::vec3& v) const {
  float halfHeight = orthographicSize;
  // Multiplying needs no depth clamp; in perspective, z = 0 maps every viewport point to the
  // camera's own position.
  if (!orthographic) halfHeight = v.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * aspect();
  return {(v.x - 0.5f) * 2.0f * halfWidth, (v.y - 0.5f) * 2.0f * halfHeight, v.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  return CameraToViewport(glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f)));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewportToCamera(viewport);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return {(screen.x - viewportX()) / static_cast<float>(pixelWidth()),
          (screen.y - viewportY()) / static_cast<float>(pixelHeight()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {viewportX() + viewport.x * static_cast<float>(pixelWidth()),
          viewportY() + viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

// Perspective rays fan out from the camera position, so nearClipPlane must be non-zero to give a
// direction; orthographic rays are parallel and differ only in origin.
Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  const glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(onNear, transform().forward());
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Register(TypeRegistry& registry) {
  registry.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                       {"SolidColor", CameraClearFlags::SolidColor},
                                                       {"Depth", CameraClearFlags::Depth},
                                                       {"Nothing", CameraClearFlags::Nothing}});
  registry.Type<Camera>("Camera")
      .Base<Behaviour>()
      .Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
}

}  // namespace host
