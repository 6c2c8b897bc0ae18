#pragma once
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

namespace host::physics {

// A sphere or capsule in world space: the points within `radius` of the segment [from, to] (a sphere's
// segment has no length).
struct RoundedShape {
  btVector3 from;
  btVector3 to;
  btScalar radius;
};
bool IsRounded(int shapeType);
// For an object whose shape IsRounded.
RoundedShape RoundedShapeOf(const btCollisionObject& object);

class PrimitiveContacts {
 public:
  struct Contact {
    std::uint32_t a = 0;  // collider slots, a < b
    std::uint32_t b = 0;
    float separation = 0.0f;  // negative when they penetrate
    glm::vec3 point{0.0f};    // midway between the two surfaces
    glm::vec3 normal{0.0f};   // pointing from b toward a
  };

  // Whether this narrowphase decides the pair of these two objects.
  static bool Handles(const btCollisionObject& x, const btCollisionObject& y);
  // Measures a pair Handles accepted and keeps it when it is close enough to touch.
  void Process(const btCollisionObject& x, const btCollisionObject& y);

  void Clear() { m_Contacts.clear(); }
  const std::vector<Contact>& contacts() const { return m_Contacts; }

 private:
  std::vector<Contact> m_Contacts;
};

}  // namespace host::physics
