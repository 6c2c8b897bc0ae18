#pragma once
// WeightedAudioList: audio clips with integer weights, drawn at random in proportion to them.
// The weight sum is computed on first use and cached; later changes of the items are not seen.

#include <vector>

#include "host/audio/audio_clip.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Audio {

struct WeightedAudioClip {
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::AudioClip> clip;
  int weight = 0;
};

class WeightedAudioList {
 public:
  static void Register(host::TypeRegistry& registry);

  int weightSum();
  // A clip drawn by weight; none when there are no items or the weights add up to 0 or less (a
  // list that cannot be drawn from is the caller's "no clip", never an exception in a hit handler).
  host::AudioClip* WeightedSelection();

  std::vector<WeightedAudioClip> weightedItems;

 protected:
  void CalculateWeightSum();

 private:
  int m_WeightSum = -1;  // -1: not yet computed
};

}  // namespace ActionGameFramework::Audio
