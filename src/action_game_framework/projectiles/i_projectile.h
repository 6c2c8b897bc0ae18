#pragma once
// IProjectile: what a launcher fires. Every mover (ballistic, linear, homing, wobbling) implements
// it; `fired` is raised after each launch (trail effects attach themselves then).

#include <glm/vec3.hpp>

#include "host/core/event.h"

namespace ActionGameFramework::Projectiles {

class IProjectile {
 public:
  virtual ~IProjectile() = default;

  virtual host::Event<>& fired() = 0;
  // Fly from startPoint so as to reach targetPoint.
  virtual void FireAtPoint(const glm::vec3& startPoint, const glm::vec3& targetPoint) = 0;
  // Fly from startPoint along fireVector at the projectile's own speed.
  virtual void FireInDirection(const glm::vec3& startPoint, const glm::vec3& fireVector) = 0;
  // Fly from startPoint with exactly this velocity.
  virtual void FireAtVelocity(const glm::vec3& startPoint, const glm::vec3& fireVelocity) = 0;
};

}  // namespace ActionGameFramework::Projectiles
