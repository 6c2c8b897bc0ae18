/*
 * Keeps a playback clock of its own and tells the AudioSystem about changes through requests, so
 * state and time work without an engine while the requests are then dropped. Play goes through
 * PlayDelayed, which sends the sound at once or leaves that to Tick when the delay has run out.
 * Tick moves the time on by unscaled seconds and ends or wraps the clip. One-shots go out beside
 * this state and never change it.
 */
#include "host/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "host/audio/audio_system.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"

namespace host {
namespace {

AudioSystem* SystemOf(const Component& component) {
  Engine* engine = component.entity().engine();
  return engine ? &engine->GetOrAddSystem<AudioSystem>() : nullptr;
}

}  // namespace

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delaySeconds) {
  ++m_PlayCount;
  m_State = State::Playing;
  m_Time = 0.0f;
  m_Delay = std::max(delaySeconds, 0.0f);
  // Raised for every start, so the requests of one playback can be told from those of the next.
  ++m_Generation;
  if (m_Delay <= 0.0f) SendPlay();
}

// With no clip nothing is sent, and the source counts as playing until the next Tick stops it.
void AudioSource::SendPlay() {
  AudioClip* playing = m_Clip.Get();
  if (!playing) return;
  if (AudioSystem* system = SystemOf(*this))
    system->Request({.kind = SoundRequestKind::Play,
                     .source = handle(),
                     .clip = playing,
                     .volume = m_Mute ? 0.0f : m_Volume,
                     .pitch = pitch,
                     .loop = loop,
                     .group = outputAudioMixerGroup,
                     .generation = m_Generation});
}

// Unlike SendPlay this also sends when there is no clip. Muting sends volume 0 but keeps m_Volume
// for when the mute ends.
void AudioSource::SendSimple(SoundRequestKind kind) {
  if (AudioSystem* system = SystemOf(*this))
    system->Request({.kind = kind,
                     .source = handle(),
                     .clip = m_Clip.Get(),
                     .volume = m_Mute ? 0.0f : m_Volume,
                     .pitch = pitch,
                     .loop = loop,
                     .group = outputAudioMixerGroup,
                     .generation = m_Generation});
}

void AudioSource::Stop() {
  // Counted and sent even when the source is already stopped.
  ++m_StopCount;
  m_State = State::Stopped;
  m_Time = 0.0f;
  m_Delay = 0.0f;
  SendSimple(SoundRequestKind::Stop);
}

// The call is counted in any state, but only a playing source pauses. A delay still running is
// kept, and goes on after UnPause.
void AudioSource::Pause() {
  ++m_PauseCount;
  if (m_State != State::Playing) return;
  m_State = State::Paused;
  SendSimple(SoundRequestKind::Pause);
}

void AudioSource::UnPause() {
  if (m_State != State::Paused) return;
  m_State = State::Playing;
  SendSimple(SoundRequestKind::UnPause);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource \"{}\": PlayOneShot was called with no audio clip", entity().name());
    return;
  }
  // Recorded before the system is looked up, so one-shots are kept without an engine too. A muted
  // one is still requested, at volume 0.
  m_OneShots.Add({.clip = oneShot, .volumeScale = volumeScale, .muted = m_Mute});
  if (AudioSystem* system = SystemOf(*this))
    system->Request({.kind = SoundRequestKind::OneShot,
                     .source = handle(),
                     .clip = oneShot,
                     .volume = m_Mute ? 0.0f : m_Volume * volumeScale,
                     .pitch = pitch,
                     .loop = false,
                     .group = outputAudioMixerGroup,
                     .generation = m_Generation});
}

void AudioSource::set_time(float seconds) {
  const AudioClip* playing = m_Clip.Get();
  const float length = playing ? playing->length() : 0.0f;
  m_Time = std::clamp(seconds, 0.0f, length);
}

void AudioSource::set_mute(bool mute) {
  // An unchanged value returns early, so no needless Change request goes out.
  if (m_Mute == mute) return;
  m_Mute = mute;
  SendSimple(SoundRequestKind::Change);
}

void AudioSource::set_volume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (m_Volume == volume) return;
  m_Volume = volume;
  SendSimple(SoundRequestKind::Change);
}

void AudioSource::Tick(float unscaledDelta) {
  if (m_State != State::Playing) return;
  float delta = unscaledDelta;
  if (m_Delay > 0.0f) {
    // Only the part of the step left after the delay counts as playing time: with 0.05 s to wait
    // and a step of 0.08 s, the sound is sent and 0.03 s are played.
    const float waited = std::min(m_Delay, delta);
    m_Delay -= waited;
    delta -= waited;
    if (m_Delay > 0.0f) return;
    SendPlay();
  }
  const AudioClip* playing = m_Clip.Get();
  // Without a length there is no end to reach, and fmod by 0 below would give NaN, so the source
  // stops.
  if (!playing || playing->length() <= 0.0f) {
    m_State = State::Stopped;
    m_Time = 0.0f;
    return;
  }
  // The absolute value makes a negative pitch move the time towards the end as well.
  m_Time += delta * std::abs(pitch);
  if (m_Time < playing->length()) return;
  if (loop) {
    // Keeps the overshoot, even over several rounds: 4.5 s into a 2 s clip becomes 0.5 s. No new
    // request is sent for a round.
    m_Time = std::fmod(m_Time, playing->length());
  } else {
    // A clip that runs out sends no Stop request and leaves m_StopCount alone.
    m_State = State::Stopped;
    m_Time = 0.0f;
  }
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = SystemOf(*this)) system->Add(*this);
  if (playOnAwake && m_Clip) {
    PlayDelayed(0.0f);
    --m_PlayCount;  // the source played itself: not a call to record
  }
}

void AudioSource::OnDisable() {
  if (AudioSystem* system = SystemOf(*this)) system->Remove(*this);
  // A paused source is stopped too. The stop is not counted, since nobody called Stop.
  if (m_State != State::Stopped) {
    m_State = State::Stopped;
    m_Time = 0.0f;
    SendSimple(SoundRequestKind::Stop);
  }
}

// Volume and mute go through their setters, so a configured volume is clamped to 0..1; the plain
// fields are bound directly.
void AudioSource::Register(TypeRegistry& registry) {
  registry.Type<AudioSource>("AudioSource")
      .Base<Behaviour>()
      .Field("clip", &AudioSource::m_Clip)
      .Property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.set_volume(v); })
      .Property<bool>(
          "mute", [](const AudioSource& s) { return s.mute(); }, [](AudioSource& s, bool v) { s.set_mute(v); })
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace host
