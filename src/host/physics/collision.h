#pragma once
// Collision: what OnCollisionEnter(const Collision&) receives — the other collider, its rigid body and
// the contact points. It is valid for the duration of the callback (copy it to keep it).

#include <glm/vec3.hpp>

#include <vector>

namespace host {

class Collider;
class Entity;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};       // unit, pointing from the other collider toward this one
  float separation = 0.0f;      // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null when it is static
  glm::vec3 relativeVelocity{0.0f};  // the other body's velocity minus this one's
  std::vector<ContactPoint> contacts;

  // The other collider's entity and transform.
  Entity& entity() const;
  Transform& transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace host
