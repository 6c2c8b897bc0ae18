/*
 * Sums the item weights once, then uses that total to draw a clip. An empty list or a total of 0
 * or less yields null, which the caller must handle.
 */
#include "action_game_framework/audio/weighted_audio_list.h"

#include "core/extensions/ilist_extensions.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Audio {

void WeightedAudioClip::Register(host::TypeRegistry& registry) {
  registry.Record<WeightedAudioClip>("ActionGameFramework.Audio.WeightedAudioClip")
      .Field("clip", &WeightedAudioClip::clip)
      .Field("weight", &WeightedAudioClip::weight);
}

void WeightedAudioList::Register(host::TypeRegistry& registry) {
  registry.Record<WeightedAudioList>("ActionGameFramework.Audio.WeightedAudioList")
      .Field("weightedItems", &WeightedAudioList::weightedItems);
}

int WeightedAudioList::weightSum() {
  if (m_WeightSum < 0) CalculateWeightSum();
  return m_WeightSum;
}

void WeightedAudioList::CalculateWeightSum() {
  m_WeightSum = 0;
  for (const WeightedAudioClip& item : weightedItems) m_WeightSum += item.weight;
}

host::AudioClip* WeightedAudioList::WeightedSelection() {
  // Returning before weightSum leaves the cache untouched, so items added to an empty list later
  // are still counted.
  if (weightedItems.empty()) return nullptr;
  const int sum = weightSum();
  if (sum <= 0) return nullptr;
  // With weights 3 and 1 the sum is 4, and the first clip comes up about three times in four.
  return Core::Extensions::IListExtensions::WeightedSelection(weightedItems, sum, [](const WeightedAudioClip& item) {
           return item.weight;
         }).clip.Get();
}

}  // namespace ActionGameFramework::Audio
