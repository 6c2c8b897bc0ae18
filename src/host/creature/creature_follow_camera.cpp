/*
 * Each late update turns a yaw, a pitch and a distance into a camera position behind a target,
 * looking at a point above its feet. Look input changes the yaw and pitch through Orbit and
 * restarts a timer; once that timer passes its delay, LateUpdate turns the yaw towards the
 * target's heading. Place then moves the pivot, asks WantedPosition how far back the camera may
 * stand, and writes the transform. Start seeds this state from the target and must come before the
 * first smoothed Place.
 */
#include "host/creature/creature_follow_camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/physics/physics.h"

namespace host {

namespace {
constexpr glm::vec3 k_CameraUp{0.0f, 1.0f, 0.0f};

// Result lies in -180 up to but not including 180. fmod keeps the sign of its input, hence the
// extra turn: -190 gives -10, then 350, then 170.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}
}  // namespace

void CreatureFollowCamera::Orbit(float yawDegrees, float pitchDegrees) {
  m_Yaw = WrapDegrees(m_Yaw + yawDegrees);
  m_Pitch = std::clamp(m_Pitch + pitchDegrees, minPitch, maxPitch);
  // A call with zero input leaves the timer running, so polling an idle stick every frame does not
  // hold off the recentring.
  if (yawDegrees != 0.0f || pitchDegrees != 0.0f) m_SinceLook = 0.0f;
}

glm::vec3 CreatureFollowCamera::flatForward() const {
  const float yaw = glm::radians(m_Yaw);
  return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

glm::vec3 CreatureFollowCamera::flatRight() const {
  const glm::vec3 f = flatForward();
  return {f.z, 0.0f, -f.x};
}

void CreatureFollowCamera::Start() {
  m_Pitch = std::clamp(startPitch, minPitch, maxPitch);
  if (Transform* t = target.Get()) {
    const glm::vec3 f = t->forward();
    // Inverse of flatForward: yaw 0 faces +Z and 90 faces +X.
    m_Yaw = glm::degrees(std::atan2(f.x, f.z));
    m_LastTarget = t->position();
  }
  m_Distance = distance;
  m_Started = true;
  Snap();
}

void CreatureFollowCamera::Snap() { Place(0.0f, 0.0f); }

glm::vec3 CreatureFollowCamera::WantedPosition(const glm::vec3& pivot, float* clippedDistance) const {
  const float yaw = glm::radians(m_Yaw);
  const float pitch = glm::radians(m_Pitch);
  // From the pivot back and up to the camera.
  const glm::vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  float reach = distance;
  if (const auto hit = Physics::SphereCast(Ray(pivot, back), probeRadius, distance, collisionMask,
                                           QueryTriggerInteraction::Ignore))
    reach = std::max(hit->distance - 0.05f, 0.3f);
  *clippedDistance = reach;
  return pivot + back * reach;
}

void CreatureFollowCamera::Place(float sharpness, float dt) {
  Transform* t = target.Get();
  if (!t) return;
  // The point looked at follows the target smoothly; the camera then stands exactly where the wall
  // check allows from it, so smoothing can never carry it through a wall.
  const glm::vec3 pivot = t->position() + k_CameraUp * height;
  // The cap stops a long frame overshooting: at sharpness 10, a 0.2 s frame gives 2, taken as 1.
  m_Pivot = sharpness <= 0.0f ? pivot : glm::mix(m_Pivot, pivot, std::min(1.0f, sharpness * dt));
  float reach = distance;
  // Only the reach is used, because the eased m_Distance may still be shorter.
  WantedPosition(m_Pivot, &reach);
  // Walls pull the camera in at once; it eases back out when they are gone.
  m_Distance = reach < m_Distance || sharpness <= 0.0f ? reach
                                                       : m_Distance + (reach - m_Distance) * std::min(1.0f, 3.0f * dt);
  const float yaw = glm::radians(m_Yaw);
  const float pitch = glm::radians(m_Pitch);
  const glm::vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  Transform& self = transform();
  self.set_position(m_Pivot + back * m_Distance);
  self.LookAt(m_Pivot);
}

void CreatureFollowCamera::LateUpdate() {
  const float dt = Time::deltaTime();
  Transform* t = target.Get();
  if (!t || dt <= 0.0f) return;
  if (!m_Started) Start();
  m_SinceLook += dt;
  const glm::vec3 now = t->position();
  glm::vec3 moved = now - m_LastTarget;
  // Falling or climbing straight up does not count as moving.
  moved.y = 0.0f;
  m_LastTarget = now;
  // Swing in behind a target that moves while nobody looks around.
  if (m_SinceLook > recenterDelay && glm::dot(moved, moved) > 1e-6f) {
    const glm::vec3 f = t->forward();
    const float wanted = glm::degrees(std::atan2(f.x, f.z));
    const float step = recenterSpeed * dt;
    // Wrapping the difference takes the short way round: from 170 to -170 is -340, wrapped to +20.
    m_Yaw = WrapDegrees(m_Yaw + std::clamp(WrapDegrees(wanted - m_Yaw), -step, step));
  }
  Place(followSharpness, dt);
}

}  // namespace host
