#pragma once
// Random: the host's seedable random source (one generator per process, main thread only).

#include <cstdint>

#include <glm/glm.hpp>

namespace host {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value();
  // A uniform point inside (or on) the unit sphere.
  static glm::vec3 insideUnitSphere();
  // A uniform point inside the unit circle.
  static glm::vec2 insideUnitCircle();
};

}  // namespace host
