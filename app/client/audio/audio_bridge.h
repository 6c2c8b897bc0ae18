#pragma once
// AudioBridge: plays what the host's audio sources asked for this frame through the SoundPlayer.
// Call Play once per frame inside the engine's render callback, while the requests are valid.
//  - Play starts the source's clip on a voice of its own (replacing the one it had), looping when
//    the source loops, at the source's pitch; OneShot starts a clip on top; Stop silences every voice
//    of the source; Pause / UnPause pause and resume its clip; Change sets the new volume on its
//    voices (a new pitch is heard from the next Play).
//  - A clip is played by its WAV file's path under audio/ (audio/shot.wav → "shot",
//    audio/towers/fire.wav → "towers/fire"), else by its own name.
//  - Sources with a spatialBlend are heard from where they are, every frame: louder near the ears
//    and panned to their side (spatial_sound.h). The ears are the enabled AudioListener's entity,
//    else the main camera; without either, every sound is flat.
//  - Voices go through the bus named by the source's mixer group; the bus volumes follow the
//    exposed parameters of the watched audio mixers, applied whenever one changes (see ApplyMixer).
//    FindMixers watches every AudioMixer asset of the content (assets are shared, so it is the same
//    object the game sets its volumes on).
//  - The listener's volume and pause apply to everything.
// Voices of sources that are destroyed are stopped the next frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/audio/sound_player.h"
#include "client/audio/spatial_sound.h"
#include "host/core/object.h"
#include "host/core/ref.h"

namespace host {
class AudioClip;
class AudioMixer;
class AudioSystem;
class Engine;
}  // namespace host

namespace client {

class AudioBridge {
 public:
  explicit AudioBridge(SoundPlayer& player) : m_Player(player) {}

  void Play(host::Engine& engine);

  // Loads and watches every data asset of type AudioMixer under the content's assets/ folder.
  void FindMixers(host::Engine& engine);
  void WatchMixer(host::AudioMixer& mixer);

  // Applies a mixer's exposed parameters to the player's buses: a parameter whose name holds
  // "master" sets the master volume; any other sets the bus named by the parameter without its
  // "Volume" ending ("MusicVolume" → bus "Music", "SFXVolume" → "SFX"). Values are decibels.
  void ApplyMixer(const host::AudioMixer& mixer);
  // The bus a mixer parameter drives, or "" for the master volume.
  static std::string BusOfParameter(std::string_view parameter);

  int voiceCount() const { return static_cast<int>(m_Voices.size()); }
  // The voice playing a source's own clip (stale when it plays none).
  Voice MainVoice(host::ObjectHandle source) const;
  void set_spatialSettings(const SpatialSettings& settings) { m_Spatial = settings; }

  // The name the player knows a clip by (`scratch` holds it when it is made).
  static std::string_view ClipName(const host::AudioClip& clip, std::string& scratch);

 private:
  struct SourceVoice {
    host::ObjectHandle source;
    Voice voice;
    bool main = false;  // the source's own clip (not a one-shot)
    float volume = 1.0f;
  };

  void StopVoices(host::ObjectHandle source, bool mainOnly);
  void Prune();

  struct WatchedMixer {
    host::Ref<host::AudioMixer> mixer;
    std::vector<float> applied;  // parameter values last applied
  };
  void ApplyChangedMixers();
  void PlaceVoices(const host::AudioSystem& audio);

  SoundPlayer& m_Player;
  std::vector<WatchedMixer> m_Mixers;
  std::vector<SourceVoice> m_Voices;
  std::string m_Scratch;
  float m_MasterFromMixer = 1.0f;
  float m_ListenerVolume = 1.0f;
  SpatialSettings m_Spatial;
};

}  // namespace client
