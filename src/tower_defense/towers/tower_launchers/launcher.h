#pragma once
// Launcher: the steps every launcher shares. Copies of the attack template come from its pool
// (Poolable.TryGetPoolable); a template without a Poolable is not fired at all (the list launch
// stops its volley), so no stray copy is ever made.
//
// The list launch shoots at each enemy in list order, using the firing points in turn (0, 1, ...,
// wrapping), starting with the first. Entries of the list that are gone are skipped. Without
// firing points nothing is fired.

#include "host/core/behaviour.h"
#include "tower_defense/towers/tower_launchers/i_launcher.h"

namespace host {
class ParticleSystem;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::Towers::TowerLaunchers {

class Launcher : public host::Behaviour, public ILauncher {
 public:
  static void Register(host::TypeRegistry& registry);

  // Overridable operations, in slot order.
  void Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) override = 0;
  void Launch(const Targets& enemies, host::Entity& attack, FiringPoints firingPoints) override;
  void Launch(Targetable& enemy, host::Entity& attack, FiringPoints firingPoints) override;

  // A uniformly random live entry, or null when there is none.
  static host::Transform* GetRandomTransform(FiringPoints launchPoints);
  // Moves the launcher's own particle system to `origin`, turns it toward `lookPosition` and plays it.
  static void PlayParticles(host::ParticleSystem* particleSystemToPlay, const glm::vec3& origin,
                            const glm::vec3& lookPosition);

 protected:
  // A pooled copy of `attack`, or null when the template is not poolable.
  static host::Entity* TakePooledCopy(host::Entity& attack);
};

}  // namespace TowerDefense::Towers::TowerLaunchers
