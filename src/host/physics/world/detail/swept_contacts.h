#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// the internal tick callback runs after each step's integration and before the next
// detection; a convex sweep against a compound names the child hit in m_localShapeInfo->m_triangleIndex.
//
// SweptContacts: the anti-tunnelling step. A dynamic body that moved further in one step than half
// of its thinnest collider could have passed through something between two detections, so right
// after Bullet moves the bodies (in its tick callback, before the next step detects) each of its
// colliders is swept from where it was to where it is:
// - every collider crossed on the way counts as touched in that step (the tracker turns these into
//   enters; triggers included);
// - when a solid collider of the body runs into a solid collider, the body is put back where it first
//   touched it, so the next step's detection finds the contact and its solver responds to it.
//   Crossings beyond that point are dropped: the body never got there.
// Bullet's own continuous collision does not serve here: it skips compound bodies and triggers.
// A sphere collider among spheres, capsules and boxes (projectiles among agents and towers) is cast in
// closed form (sphere_casts.h); any other shape or neighbour is cast by Bullet.

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace host::physics {

class WorldState;

class SweptContacts {
 public:
  struct Hit {
    std::uint32_t mover = 0;  // the swept collider's slot
    std::uint32_t other = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // on `other`, pointing toward the mover
    float fraction = 0.0f;   // how far along the step's motion (0..1)
  };

  // Before the step: remembers where every dynamic body starts, and its velocity in its BodySlot.
  void BeginStep(WorldState& state);
  // After the bodies moved: sweeps the bodies that moved far enough and stops them at solid colliders.
  void Sweep(WorldState& state);
  const std::vector<Hit>& hits() const { return m_Hits; }

 private:
  struct Start {
    std::uint32_t body = 0;
    btRigidBody* rigidBody = nullptr;
    btTransform pose;
  };

  void SweepCollider(const WorldState& state, std::uint32_t collider, const btTransform& fromBody,
                     const btTransform& toBody);
  // The closed-form sweep of a sphere collider; false (and no hits) when a neighbour needs Bullet.
  bool CastSphere(const WorldState& state, std::uint32_t collider, const btVector3& from, const btVector3& to);
  // Puts the body back at its first solid crossing among hits [first, end); drops the hits beyond it.
  void StopAtFirstSolidHit(WorldState& state, const Start& start, std::size_t first);

  std::vector<Start> m_Starts;
  std::vector<Hit> m_Hits;
  std::vector<const btCollisionObject*> m_Nearby;  // CastSphere's broadphase candidates
};

}  // namespace host::physics
