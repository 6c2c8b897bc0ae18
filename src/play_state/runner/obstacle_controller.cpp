/*
 * Varies an obstacle each time it is enabled and turns it while it is active. Awake() records the
 * original scale, and OnEnable() starts from it to draw rotation, scale, speed and whether to
 * spin. Centring is only scheduled there, through m_CenterAt; Update() carries it out when its
 * time has come, then applies the spin.
 */
#include "play_state/runner/obstacle_controller.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "play_state/runner/road_manager.h"

namespace Kestrane {

namespace {

// Each axis is drawn on its own, so a random scale can also change the obstacle's proportions.
glm::vec3 RandomBetween(const glm::vec3& low, const glm::vec3& high) {
  return {host::Random::Range(low.x, high.x), host::Random::Range(low.y, high.y), host::Random::Range(low.z, high.z)};
}

}  // namespace

// Placing runs here rather than before the first frame: a kept obstacle is placed again and again.
void ObstacleContrller::Awake() { m_PlacedScale = transform().localScale(); }

void ObstacleContrller::OnEnable() {
  // Undoes the random scale of the previous use, which would otherwise stay whenever the draw
  // below misses.
  transform().set_localScale(m_PlacedScale);
  if (randomRotationAtStart) transform().set_eulerAngles(RandomBetween(minRotation, maxRotation));
  // The draw stays within 0.001 and 0.999, so a frequency of 0 never scales and 1 always does; 0.3
  // does so about three times in ten.
  if (host::Random::Range(0.001f, 0.999f) <= scaleFrequency)
    transform().set_localScale(RandomBetween(minScale, maxScale));
  currentSpeedRotation = host::Random::Range(minSpeedRotation, maxSpeedRotaion);
  // Drawn anew at each enable, so a configured isRotate is overwritten.
  isRotate = host::Random::Range(0.001f, 0.999f) <= rotationFrequency;
  // -1 means no centring is pending. The delay of 0.05 s lets a position set just after enabling
  // be corrected too.
  m_CenterAt = isCenter ? host::Time::time() + 0.05f : -1.0f;
}

void ObstacleContrller::Center() {
  // Cleared so that centring runs once per enable.
  m_CenterAt = -1.0f;
  const RoadManager* road = RoadManager::Instance();
  const float h = road ? road->tunnelHeight : 4.0f;
  const glm::vec3 local = transform().localPosition();
  // x and y are replaced and z is kept, so the obstacle holds its place along the road; a tunnel
  // height of 4 puts it at y = 2.
  transform().set_localPosition({0.0f, h * 0.5f, local.z});
}

void ObstacleContrller::Update() {
  if (m_CenterAt >= 0.0f && host::Time::time() >= m_CenterAt) Center();
  if (!isRotate) return;
  // A speed of 90 about (0, 0, 1) in a 0.02 s frame gives a step of 1.8 about z.
  const glm::vec3 step = currentSpeedRotation * dirRotation * host::Time::deltaTime();
  // Multiplied on the right, the step turns the obstacle about its own axes, whatever rotation it
  // started with.
  transform().set_rotation(transform().rotation() * host::QuaternionFromEuler(step));
}

void ObstacleContrller::Register(host::TypeRegistry& registry) {
  registry.Type<ObstacleContrller>("_Kestrane.ObstacleContrller")
      .Base<host::Behaviour>()
      .Field("isCenter", &ObstacleContrller::isCenter)
      .Field("scaleFrequency", &ObstacleContrller::scaleFrequency)
      .Field("minScale", &ObstacleContrller::minScale)
      .Field("maxScale", &ObstacleContrller::maxScale)
      .Field("randomRotationAtStart", &ObstacleContrller::randomRotationAtStart)
      .Field("minRotation", &ObstacleContrller::minRotation)
      .Field("maxRotation", &ObstacleContrller::maxRotation)
      .Field("rotationFrequency", &ObstacleContrller::rotationFrequency)
      .Field("dirRotation", &ObstacleContrller::dirRotation)
      .Field("minSpeedRotation", &ObstacleContrller::minSpeedRotation)
      .Field("maxSpeedRotaion", &ObstacleContrller::maxSpeedRotaion)
      .Field("currentSpeedRotation", &ObstacleContrller::currentSpeedRotation)
      .Field("isRotate", &ObstacleContrller::isRotate);
}

}  // namespace Kestrane
