/*
 * Draws every value from one Mersenne Twister, seeded from std::random_device on first use;
 * InitState reseeds it so that the same calls repeat the same values.
 */
#include "host/core/random.h"

#include <random>

namespace host {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
  // 24 random bits over 2^24 - 1 includes both ends exactly.
  return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1u);
}

glm::vec3 Random::insideUnitSphere() {
  // Points are drawn in the enclosing cube and rejected outside the sphere, which keeps the
  // density even; about 52% pass per try.
  for (;;) {
    const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace host
