#pragma once
// SmoothDamp: the standard critically damped spring step towards a target, without a speed limit,
// for cameras and markers that follow something. `velocity` carries the motion between calls. A
// smoothing time of 0 is taken as a tiny one (the value arrives at once); a step of 0 changes
// nothing; a step that would pass the target stops on it.

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace host {

inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                            float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  const glm::vec3 output = target + (change + temp) * decay;
  if (glm::dot(target - current, output - target) > 0.0f) {
    velocity = glm::vec3(0.0f);
    return target;
  }
  return output;
}

}  // namespace host
