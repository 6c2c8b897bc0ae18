#pragma once
// The crowded-level trigger scene of the physics benchmark: kinematic capsules (agents) walking in
// lanes through a grid of static trigger spheres (path nodes, tower ranges). The same layout feeds
// our components and the raw-Bullet baseline.

#include <glm/vec3.hpp>

#include <vector>

namespace physics_bench {

struct TriggerLayout {
  static constexpr float k_TriggerRadius = 1.5f;
  static constexpr float k_CapsuleRadius = 0.4f;
  static constexpr float k_CapsuleHeight = 1.8f;
  static constexpr float k_Length = 100.0f;  // lanes run along x over this length, then wrap
  static constexpr float k_Speed = 3.0f;     // units per second
  static constexpr float k_Step = 0.02f;

  std::vector<glm::vec3> triggers;
  std::vector<glm::vec3> capsuleStarts;

  TriggerLayout(int triggerCount, int capsuleCount);
  // Where capsule `index` is after `step` fixed steps.
  glm::vec3 CapsuleAt(int index, int step) const;
};

}  // namespace physics_bench
