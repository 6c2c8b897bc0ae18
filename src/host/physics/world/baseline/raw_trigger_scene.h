#pragma once
// Bullet: its public interface only.
//
// RawTriggerScene: the benchmark scene "kinematic capsules moving through static trigger spheres"
// written straight on Bullet, the way a game without our layer would: kinematic capsule objects and
// static sphere objects without contact response in a btCollisionWorld, one collision detection per
// step, and a sorted diff of the touching pairs against the previous step's. The physics benchmark
// runs it beside the same scene on our components to measure what our layer costs. Only benchmarks
// link it (library drakeward_host_physics_baseline); it keeps Bullet inside this folder.

#include <glm/vec3.hpp>

#include <memory>
#include <span>

namespace host::physics::baseline {

class RawTriggerScene {
 public:
  RawTriggerScene(std::span<const glm::vec3> triggerCenters, float triggerRadius,
                  std::span<const glm::vec3> capsuleStarts, float capsuleRadius, float capsuleHeight);
  ~RawTriggerScene();
  RawTriggerScene(const RawTriggerScene&) = delete;
  RawTriggerScene& operator=(const RawTriggerScene&) = delete;

  void MoveCapsule(int index, const glm::vec3& position);
  // Detects contacts at the current positions and diffs the touching pairs; returns enters + exits.
  int Step();
  int touchingCount() const;

 private:
  struct State;
  std::unique_ptr<State> m_State;
};

}  // namespace host::physics::baseline
