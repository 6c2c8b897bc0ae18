#pragma once
// SweptContacts: the anti-tunnelling test. A dynamic body that moved further in one step than a
// quarter of its thinnest collider could have passed through something between two detections, so
// each of its colliders is swept from where it was to where it is, and every collider crossed on the
// way counts as touched in that step (the tracker turns these into enters; triggers included, which
// Bullet's own continuous collision ignores). Bullet's continuous collision, switched on for the same
// bodies, stops them at non-trigger colliders so they do not fly through walls either.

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
  };

  // Before the step: remembers where every dynamic body starts.
  void BeginStep(const WorldState& state);
  // After the step: sweeps the bodies that moved far enough.
  void Sweep(const WorldState& state);
  const std::vector<Hit>& hits() const { return m_Hits; }

 private:
  struct Start {
    std::uint32_t body = 0;
    btTransform pose;
  };

  void SweepCollider(const WorldState& state, std::uint32_t collider, const btTransform& fromBody,
                     const btTransform& toBody);

  std::vector<Start> m_Starts;
  std::vector<Hit> m_Hits;
};

}  // namespace host::physics
