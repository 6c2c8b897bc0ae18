#pragma once
// ILauncher: turns "attack this enemy with this projectile template from these firing points" into
// a fired projectile. The attack affector on the same entity calls it on every shot.

#include <span>
#include <vector>

#include "action_game_framework/health/targetable.h"
#include "host/core/ref.h"

namespace host {
class Entity;
class Transform;
}  // namespace host

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Health::Targetable;
using FiringPoints = std::span<const host::Ref<host::Transform>>;
using Targets = std::vector<host::Ref<Targetable>>;

class ILauncher {
 public:
  virtual ~ILauncher() = default;

  // Fires `attack` (an already pooled copy) at one enemy from one point.
  virtual void Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) = 0;
  // Takes a pooled copy of the `attack` template and fires it from a random point.
  virtual void Launch(Targetable& enemy, host::Entity& attack, FiringPoints firingPoints) = 0;
  // One shot per enemy (see Launcher for the order of the firing points).
  virtual void Launch(const Targets& enemies, host::Entity& attack, FiringPoints firingPoints) = 0;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
