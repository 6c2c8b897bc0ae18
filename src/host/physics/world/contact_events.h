#pragma once
// What one PhysicsWorld::Step reports: the touching pairs that began and ended in that step.
//
// A pair touches when the two colliders overlap (a contact at negative separation) or when a fast
// body's swept path crossed the other collider during the step; once touching, it stays touching
// while they remain within a small separation tolerance, so a resting contact does not flicker. A
// pair is a trigger pair when either collider is a trigger, else a collision pair; pairs of two
// colliders without a body never touch. Removing or disabling a collider drops its pairs silently.
//
// The caller owns this struct and passes it to every step; its vectors are cleared and refilled, so
// once they have grown to the scene's needs a step allocates nothing.

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "host/physics/world/physics_ids.h"

namespace host::physics {

// In every pair, `a` has the lower slot index (a stable, arbitrary order).
struct ColliderPair {
  ColliderId a;
  ColliderId b;
};

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // unit, pointing from b toward a
  float separation = 0.0f;  // negative while penetrating
};

struct CollisionEnter {
  ColliderId a;
  ColliderId b;
  std::uint32_t firstContact = 0;  // index into ContactEvents::contacts
  std::uint32_t contactCount = 0;
  // b's velocity minus a's as the step that brought them together began, before the contact pushed
  // them apart.
  glm::vec3 relativeVelocity{0.0f};
};

struct ContactEvents {
  std::vector<ColliderPair> triggerEnters;
  std::vector<ColliderPair> triggerExits;
  std::vector<CollisionEnter> collisionEnters;
  std::vector<ColliderPair> collisionExits;
  std::vector<ContactPoint> contacts;

  void Clear() {
    triggerEnters.clear();
    triggerExits.clear();
    collisionEnters.clear();
    collisionExits.clear();
    contacts.clear();
  }
};

}  // namespace host::physics
