/*
 * Reduces both the single-enemy and the list launch to one enemy, one pooled copy and one firing
 * point, then passes them to the Launch overload that each concrete launcher implements. A derived
 * launcher therefore supplies only the shot itself.
 */
#include "tower_defense/towers/tower_launchers/launcher.h"

#include <glm/geometric.hpp>

#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/render/particle_system.h"

namespace TowerDefense::Towers::TowerLaunchers {

void Launcher::Register(host::TypeRegistry& registry) {
  registry.Type<Launcher>("TowerDefense.Towers.TowerLaunchers.Launcher").Base<host::Behaviour>();
}

host::Entity* Launcher::TakePooledCopy(host::Entity& attack) {
  if (!attack.GetComponent<Core::Utilities::Poolable>()) return nullptr;
  return &Core::Utilities::Poolable::TryGetPoolable(attack);
}

void Launcher::Launch(const Targets& enemies, host::Entity& attack, FiringPoints firingPoints) {
  if (enemies.empty() || firingPoints.empty()) return;
  std::size_t pointIndex = 0;
  // By index: a shot never changes the list, but a reference into it must not outlive a growth.
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    Targetable* enemy = enemies[i].Get();
    if (!enemy) continue;
    host::Transform* firingPoint = firingPoints[pointIndex].Get();
    // Advances before the point is checked, so a missing point costs this enemy its shot but does
    // not block the rotation. Three live enemies and two points use points 0, 1, 0; a missing
    // enemy uses up no point.
    pointIndex = (pointIndex + 1) % firingPoints.size();
    if (!firingPoint) continue;
    host::Entity* copy = TakePooledCopy(attack);
    // Every shot uses the same template, so one that is not poolable would fail for the remaining
    // enemies too.
    if (!copy) return;
    Launch(*enemy, *copy, *firingPoint);
  }
}

void Launcher::Launch(Targetable& enemy, host::Entity& attack, FiringPoints firingPoints) {
  // The point is chosen before a copy is taken, so a failed pick leaves no unused copy outside the
  // pool.
  host::Transform* firingPoint = GetRandomTransform(firingPoints);
  if (!firingPoint) return;
  host::Entity* copy = TakePooledCopy(attack);
  if (!copy) return;
  Launch(enemy, *copy, *firingPoint);
}

host::Transform* Launcher::GetRandomTransform(FiringPoints launchPoints) {
  if (launchPoints.empty()) return nullptr;
  // If the drawn entry is gone the result is null; no second draw is made.
  return launchPoints[static_cast<std::size_t>(host::Random::Range(0, static_cast<int>(launchPoints.size())))].Get();
}

void Launcher::PlayParticles(host::ParticleSystem* particleSystemToPlay, const glm::vec3& origin,
                             const glm::vec3& lookPosition) {
  if (!particleSystemToPlay) return;
  host::Transform& placement = particleSystemToPlay->transform();
  placement.set_position(origin);
  // With both positions equal there is no direction to face, so the rotation is left alone and the
  // effect still plays.
  if (glm::length(lookPosition - origin) > 0.0f) placement.LookAt(lookPosition);
  particleSystemToPlay->Play();
}

}  // namespace TowerDefense::Towers::TowerLaunchers
