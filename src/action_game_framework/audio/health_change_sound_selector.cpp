/*
 * Maps the size of a health change to a clip by treating each entry's healthChange as an inclusive
 * upper bound and searching the list from the front.
 */
#include "action_game_framework/audio/health_change_sound_selector.h"

#include "host/content/type_registry.h"
#include "host/core/log.h"

namespace ActionGameFramework::Audio {

void HealthChangeSound::Register(host::TypeRegistry& registry) {
  registry.Record<HealthChangeSound>("ActionGameFramework.Audio.HealthChangeSound")
      .Field("healthChange", &HealthChangeSound::healthChange)
      .Field("sound", &HealthChangeSound::sound);
}

int HealthChangeSoundComparer::Compare(const HealthChangeSound& first, const HealthChangeSound& second) const {
  if (first.healthChange == second.healthChange) return 0;
  return first.healthChange < second.healthChange ? -1 : 1;
}

void HealthChangeSoundSelector::Register(host::TypeRegistry& registry) {
  registry.Record<HealthChangeSoundSelector>("ActionGameFramework.Audio.HealthChangeSoundSelector")
      .Field("healthChangeSounds", &HealthChangeSoundSelector::healthChangeSounds);
}

host::AudioClip* HealthChangeSoundSelector::GetClipFromHealthChangeInfo(
    const Core::Health::HealthChangeInfo& info) const {
  // The absolute difference makes damage and healing of the same size choose the same entry.
  const float change = info.absHealthDifference();
  // With bounds 5 and 20, a change of 5 takes the first entry, 12 the second and 25 none. In the
  // order 20, 5 the second entry could never be reached.
  for (const HealthChangeSound& entry : healthChangeSounds)
    if (change <= entry.healthChange) return entry.sound.Get();
  host::Log::Info("Could not find sound for healthChange of {}", change);
  return nullptr;
}

}  // namespace ActionGameFramework::Audio
