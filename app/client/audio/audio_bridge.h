#pragma once
// AudioBridge: plays what the host's audio sources asked for this frame through the SoundPlayer.
// Call Play once per frame inside the engine's render callback, while the requests are valid.
//  - Play starts the source's clip on a voice of its own (replacing the one it had), looping when
//    the source loops; OneShot starts a clip on top; Stop silences every voice of the source;
//    Pause / UnPause pause and resume its clip; Change sets the new volume on its voices.
//  - A clip is played by the name of its WAV file (audio/shot.wav → "shot"), else by its own name.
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
#include "host/core/object.h"
#include "host/core/ref.h"

namespace host {
class AudioClip;
class AudioMixer;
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

 private:
  struct SourceVoice {
    host::ObjectHandle source;
    Voice voice;
    bool main = false;  // the source's own clip (not a one-shot)
    float volume = 1.0f;
  };

  static std::string_view ClipName(const host::AudioClip& clip, std::string& scratch);
  void StopVoices(host::ObjectHandle source, bool mainOnly);
  void Prune();

  struct WatchedMixer {
    host::Ref<host::AudioMixer> mixer;
    std::vector<float> applied;  // parameter values last applied
  };
  void ApplyChangedMixers();

  SoundPlayer& m_Player;
  std::vector<WatchedMixer> m_Mixers;
  std::vector<SourceVoice> m_Voices;
  std::string m_Scratch;
  float m_MasterFromMixer = 1.0f;
  float m_ListenerVolume = 1.0f;
};

}  // namespace client
