#include "trigger_scene.h"

#include <cmath>

namespace physics_bench {

TriggerLayout::TriggerLayout(int triggerCount, int capsuleCount) {
  // Triggers on a grid 5 apart across a strip 100 long; capsules in lanes 1.25 apart, 2 apart in a lane.
  const int columns = 20;
  for (int i = 0; i < triggerCount; ++i) {
    triggers.push_back({2.5f + 5.0f * static_cast<float>(i % columns), 0.9f, 2.5f + 5.0f * static_cast<float>(i / columns)});
  }
  const int perLane = static_cast<int>(k_Length / 2.0f);
  for (int i = 0; i < capsuleCount; ++i) {
    capsuleStarts.push_back({2.0f * static_cast<float>(i % perLane), 0.9f, 0.6f + 1.25f * static_cast<float>(i / perLane)});
  }
}

glm::vec3 TriggerLayout::CapsuleAt(int index, int step) const {
  glm::vec3 p = capsuleStarts[static_cast<std::size_t>(index)];
  p.x = std::fmod(p.x + k_Speed * k_Step * static_cast<float>(step), k_Length);
  return p;
}

}  // namespace physics_bench
