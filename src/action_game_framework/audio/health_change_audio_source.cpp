/*
 * Turns a health change into a sound in one pass: the selector picks a clip, the clip is put on
 * the audio source, and the source plays. Awake looks the source up once and both play methods
 * depend on it, so calls made before Awake do nothing.
 */
#include "action_game_framework/audio/health_change_audio_source.h"

#include <algorithm>

#include "host/audio/audio_source.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"

namespace ActionGameFramework::Audio {

// Configured events in data refer to these method strings, so renaming one breaks the data that
// uses it.
void HealthChangeAudioSource::Register(host::TypeRegistry& registry) {
  registry.Type<HealthChangeAudioSource>("ActionGameFramework.Audio.HealthChangeAudioSource")
      .Base<host::Behaviour>()
      .Field("soundSelector", &HealthChangeAudioSource::soundSelector)
      .Method("PlaySound", &HealthChangeAudioSource::PlaySound)
      .Method("PlayHealthChangeSound", &HealthChangeAudioSource::PlayHealthChangeSound)
      .Method("Sort", &HealthChangeAudioSource::Sort);
}

void HealthChangeAudioSource::Awake() {
  m_Source = GetComponent<host::AudioSource>();
  if (!m_Source)
    host::Log::Error("[HEALTH CHANGE AUDIO SOURCE] Missing audio source on {}: it plays nothing", entity().name());
  if (!soundSelector.isSetUp())
    host::Log::Warning("[HEALTH CHANGE AUDIO SOURCE] No health change sounds on {}: it plays its current clip",
                       entity().name());
}

void HealthChangeAudioSource::PlaySound() {
  if (host::AudioSource* audio = m_Source.Get()) audio->Play();
}

void HealthChangeAudioSource::PlayHealthChangeSound(Core::Health::HealthChangeInfo info) {
  host::AudioSource* audio = m_Source.Get();
  if (!audio) return;
  // Without sounds to choose from (or none that covers the change) the current clip plays.
  if (soundSelector.isSetUp())
    if (host::AudioClip* clip = soundSelector.GetClipFromHealthChangeInfo(info)) audio->set_clip(clip);
  audio->Play();
}

void HealthChangeAudioSource::Sort() {
  std::vector<HealthChangeSound>& sounds = soundSelector.healthChangeSounds;
  if (sounds.empty()) return;
  const HealthChangeSoundComparer comparer;
  // The selector answers with the first entry that covers a change, so order decides the sound:
  // with 10 listed before 5, a change of 4 gets the 10 entry; after sorting it gets the 5. A
  // stable sort keeps entries of equal healthChange in their listed order, so the same one of them
  // still wins.
  std::stable_sort(sounds.begin(), sounds.end(), [&](const HealthChangeSound& a, const HealthChangeSound& b) {
    return comparer.Compare(a, b) < 0;
  });
}

}  // namespace ActionGameFramework::Audio
