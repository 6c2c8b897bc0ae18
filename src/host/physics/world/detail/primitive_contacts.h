#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// the shapes as Bullet's own algorithms measure them: a btBoxShape is its half extents
// without margin rounded by its margin, a btCapsuleShape a segment of getHalfHeight either side along
// its up axis, a btSphereShape its radius. Checked case by case against Bullet's algorithms by
// tests/host/physics/bullet_comparison_test.cpp.
//
// PrimitiveContacts: the narrowphase for pairs that no solver acts on. Bullet gives every pair a
// collision algorithm and a persistent manifold, built for the solver; a pair of two standalone
// colliders (static ones, colliders of kinematic bodies, triggers) is never solved, and only needs to
// know whether the two touch and where. In a crowded level nearly every pair is one of those (tower
// ranges against agents, agents against towers), so for the shapes with a closed-form distance —
// sphere and capsule against each other, a sphere against a box — the distance is computed here and
// the pair never reaches Bullet's algorithms. Every other pair goes to Bullet as before.
//
// Only pairs within ContactTracker::k_StaySeparation are kept: farther ones cannot start or keep a
// contact.

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "host/core/prefetch.h"

namespace host::physics {

// A standalone collider's shape where it now is. The world keeps one per collider slot, so measuring a
// pair reads two small records instead of two Bullet objects and their shapes.
struct PrimitiveShape {
  enum class Kind : std::uint8_t { None, Sphere, Capsule, Box };
  Kind kind = Kind::None;
  btScalar radius = 0;  // spheres and capsules; a box's rounding (its margin)
  btVector3 from;       // spheres and capsules: the segment within `radius` (a sphere's has no length)
  btVector3 to;
  btTransform pose;       // boxes
  btVector3 halfExtents;  // boxes, without the rounding

  bool rounded() const { return kind == Kind::Sphere || kind == Kind::Capsule; }
};

class PrimitiveContacts {
 public:
  struct Contact {
    std::uint32_t a = 0;  // collider slots, a < b
    std::uint32_t b = 0;
    float separation = 0.0f;  // negative when they penetrate
    glm::vec3 point{0.0f};    // midway between the two surfaces
    glm::vec3 normal{0.0f};   // pointing from b toward a
  };

  // Keeps the record of a standalone collider from its object where it now is; Forget when it leaves.
  void Place(std::uint32_t collider, const btCollisionObject& object);
  void Forget(std::uint32_t collider);
  // The record of a placed sphere, capsule or box, or null.
  const PrimitiveShape* ShapeOf(std::uint32_t collider) const;

  // Asks for the collider's record ahead of reading it (a hint; any slot will do).
  void Prefetch(std::uint32_t collider) const {
    if (collider < m_Shapes.size()) host::Prefetch(&m_Shapes[collider]);
  }

  // Whether this narrowphase decides the pair of these two colliders.
  bool Handles(std::uint32_t x, std::uint32_t y) const;
  // Measures a pair Handles accepted and keeps it when it is close enough to touch.
  void Process(std::uint32_t x, std::uint32_t y);

  void Clear() { m_Contacts.clear(); }
  const std::vector<Contact>& contacts() const { return m_Contacts; }

 private:
  std::vector<PrimitiveShape> m_Shapes;  // by collider slot
  std::vector<Contact> m_Contacts;
};

}  // namespace host::physics
