#pragma once
// AudioSource: plays clips at its entity. The source keeps the state the game reads (isPlaying,
// time) and puts every sound it starts or stops on the AudioSystem's request list, which the client
// drains each frame to play it through its sound player. Playback time runs on the unscaled clock
// (sound goes on while the game is paused) times the pitch; a clip that is not looping stops
// playing once its length has passed.
//
// Play() plays the source's clip (restarting it); PlayOneShot(clip, volumeScale) plays a clip once
// on top of whatever the source plays, without changing its clip or state. A muted source still
// plays (its time runs, its one-shots are counted), silently. With playOnAwake the source plays its
// clip each time it is enabled.
//
// Recording: the last one-shots (clip and volume scale) and counts of Play/Stop/Pause, for tests.

#include <cstdint>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_system.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/render/recorded_calls.h"

namespace host {

class TypeRegistry;

struct OneShotRecord {
  AudioClip* clip = nullptr;  // as it was when played (compare, do not dereference later)
  float volumeScale = 1.0f;
  bool muted = false;
};

class AudioSource : public Behaviour {
 public:
  void Play();
  void PlayDelayed(float delaySeconds);
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once at volume × volumeScale; a null clip is logged and ignored.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  bool isPlaying() const { return m_State == State::Playing; }
  bool isPaused() const { return m_State == State::Paused; }
  // Seconds into the clip.
  float time() const { return m_Time; }
  void set_time(float seconds);

  AudioClip* clip() const { return m_Clip.Get(); }
  void set_clip(AudioClip* clip) { m_Clip = clip; }
  bool mute() const { return m_Mute; }
  void set_mute(bool mute);
  float volume() const { return m_Volume; }
  void set_volume(float volume);  // clamped to 0..1

  // Advances playback by `unscaledDelta` seconds; the audio system calls it every frame.
  void Tick(float unscaledDelta);

  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;  // 0 = flat, 1 = fully positioned at the entity
  // The mixer group (bus) the sound goes through, by name ("Music", "SFX"); empty is the master bus.
  std::string outputAudioMixerGroup;

  // Recorded calls.
  const RecordedCalls<OneShotRecord>& oneShots() const { return m_OneShots; }
  int playCount() const { return m_PlayCount; }
  int stopCount() const { return m_StopCount; }
  int pauseCount() const { return m_PauseCount; }

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& registry);

 private:
  friend class AudioSystem;
  enum class State : std::uint8_t { Stopped, Playing, Paused };

  void SendPlay();
  void SendSimple(SoundRequestKind kind);

  Ref<AudioClip> m_Clip;  // configured as "clip"
  float m_Volume = 1.0f;  // configured as "volume"
  bool m_Mute = false;    // configured as "mute"
  State m_State = State::Stopped;
  float m_Time = 0.0f;
  float m_Delay = 0.0f;
  std::uint32_t m_Generation = 0;  // changes with every Play, so the client tells restarts apart
  int m_PlayCount = 0;
  int m_StopCount = 0;
  int m_PauseCount = 0;
  RecordedCalls<OneShotRecord> m_OneShots;
  int m_SystemIndex = -1;
};

}  // namespace host
