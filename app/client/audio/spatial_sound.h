#pragma once
// Where a positioned sound is heard from: how loud it is at its distance from the listener, and
// where it sits between the ears. A source's spatialBlend mixes between flat (0: full volume, centred)
// and fully positioned (1).
//
// Loudness falls off with the inverse of the distance past minDistance and holds at its value at
// maxDistance beyond it. The host's sources carry no distance settings of their own, so one pair
// serves all; the defaults suit a camera that looks down on a level from some 30 to 60 metres, so
// the whole field stays audible while near sounds are louder than far ones.

#include <glm/vec3.hpp>

namespace client {

struct SpatialSettings {
  float minDistance = 30.0f;  // metres: full volume up to here
  float maxDistance = 300.0f;
};

struct SpatialMix {
  float gain = 1.0f;  // 0..1, on top of the source's volume
  float pan = 0.0f;   // -1 left .. 1 right
};

// `listenerRight` is the listener's right (unit length).
SpatialMix Spatialize(const glm::vec3& listenerPosition, const glm::vec3& listenerRight, const glm::vec3& source,
                      float spatialBlend, const SpatialSettings& settings = {});

}  // namespace client
