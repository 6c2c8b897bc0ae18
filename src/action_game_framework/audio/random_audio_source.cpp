/*
 * Draws a clip by weight and plays it through an audio source that is looked up once and then
 * kept. The enable hook calls the no-argument PlayRandomClip, which passes the kept source to the
 * overload that does the null checks and starts playback.
 */
#include "action_game_framework/audio/random_audio_source.h"

#include "host/audio/audio_source.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"

namespace ActionGameFramework::Audio {

void RandomAudioSource::Register(host::TypeRegistry& registry) {
  // PlayRandomClip is overloaded, so the cast is needed to pick the version without arguments.
  registry.Type<RandomAudioSource>("ActionGameFramework.Audio.RandomAudioSource")
      .Base<host::Behaviour>()
      .Field("clips", &RandomAudioSource::clips)
      .Field("playOnEnabled", &RandomAudioSource::playOnEnabled)
      .Method("PlayRandomClip", static_cast<void (RandomAudioSource::*)()>(&RandomAudioSource::PlayRandomClip));
}

void RandomAudioSource::FindSource() {
  if (!m_Source) m_Source = GetComponent<host::AudioSource>();
}

void RandomAudioSource::OnEnable() {
  FindSource();
  if (playOnEnabled) PlayRandomClip();
}

void RandomAudioSource::PlayRandomClip() {
  // Repeated here so that a call made before OnEnable still finds the source.
  FindSource();
  PlayRandomClip(m_Source.Get());
}

void RandomAudioSource::PlayRandomClip(host::AudioSource* source) {
  if (!source) {
    host::Log::Error("[RANDOM AUDIO SOURCE] Missing audio source");
    return;
  }
  host::AudioClip* clip = clips.WeightedSelection();
  if (!clip) {
    host::Log::Error("[RANDOM AUDIO SOURCE] Missing audio clips");
    return;
  }
  source->set_clip(clip);
  source->Play();
}

}  // namespace ActionGameFramework::Audio
