/*
 * Turns the offset between listener and source into a gain and a pan, then fades both towards flat
 * by the source's blend. A NaN blend counts as flat.
 */
#include "client/audio/spatial_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace client {

SpatialMix Spatialize(const glm::vec3& listenerPosition, const glm::vec3& listenerRight, const glm::vec3& source,
                      float spatialBlend, const SpatialSettings& settings) {
  const float blend = std::isnan(spatialBlend) ? 0.0f : std::clamp(spatialBlend, 0.0f, 1.0f);
  if (blend <= 0.0f) return {};
  const glm::vec3 offset = source - listenerPosition;
  const float distance = glm::length(offset);
  const float nearest = std::max(settings.minDistance, 1e-3f);
  const float farthest = std::max(settings.maxDistance, nearest);
  // With the defaults, a source 60 metres away gets 30 / 60 = 0.5; a blend of 0.5 softens that to
  // 0.75.
  const float attenuation = nearest / std::clamp(distance, nearest, farthest);
  // A sound at the listener is in the middle of the head.
  const float pan = distance > 1e-4f ? std::clamp(glm::dot(offset / distance, listenerRight), -1.0f, 1.0f) : 0.0f;
  return {.gain = 1.0f + (attenuation - 1.0f) * blend, .pan = pan * blend};
}

}  // namespace client
