#pragma once
// Kestrane::SoundManager: one-shot effects with a cap on simultaneous copies per sound and automatic
// volume scaling, background music, and the player's music and sound switches (preference ints
// "MusicPreference" and "SoundPreference": 1 on, also when absent; 0 off). The first instance wins
// (a later one destroys its entity at the end of the frame); its entity survives scene loads.
//
// PlaySound plays a copy at maxVolumeScale / (copies now playing), up to maxSimultaneousSounds
// copies; a copy's slot is given back after 0.7 × the clip's length of unscaled time, so sounds
// played while the game is paused are freed too. A sound without a clip, or a manager without a
// source, is logged and nothing plays. The Sound must outlive its copies' slots: the game's sounds
// are the fields below, which live as long as the manager.

#include <string_view>

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "play_state/sound.h"

namespace host {
class TypeRegistry;
class AudioSource;
}  // namespace host

namespace Kestrane {

class SoundManager : public host::Behaviour {
 public:
  enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

  static void Register(host::TypeRegistry& registry);

  static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
  static constexpr int MUSIC_OFF = 0;
  static constexpr int MUSIC_ON = 1;
  static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
  static constexpr int SOUND_OFF = 0;
  static constexpr int SOUND_ON = 1;

  static SoundManager* Instance() { return s_Instance.Get(); }
  static inline host::Event<bool> MusicStatusChanged;
  static inline host::Event<bool> SoundStatusChanged;

  // Configured
  int maxSimultaneousSounds = 7;
  Sound background, button, lockedButtonSound, backButtonSound, rewardSound, CheckPointSound, coin, gameOver, tick,
      rewarded, unlock;
  host::Ref<host::AudioSource> bgmSource;
  host::Ref<host::AudioSource> sfxSource;
  host::Ref<host::AudioSource> specialSfxSource;  // may be absent: special sounds then use sfxSource

  PlayingState musicState = PlayingState::Stopped;

  // Effects
  void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
  // One of the sounds above by its field name, for configured events; an unknown name is logged.
  void PlayNamedSound(std::string_view name);
  Sound* FindSound(std::string_view name);

  // Music
  void PlayMusic(Sound& music, bool loop = true);
  // The background sound as looping music, for configured events.
  void PlayBackgroundMusic() { PlayMusic(background); }
  void PauseMusic();
  void ResumeMusic();
  void StopMusic();

  // Switches
  bool IsMusicOff() const;
  void SetMusicOn(bool isOn);
  void ToggleMusic();
  bool IsSoundOff() const;
  void SetSoundOn(bool isOn);
  void ToggleSound();

  void Awake() override;
  void Start() override;

 private:
  host::Routine CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);

  static inline host::Ref<SoundManager> s_Instance;
};

}  // namespace Kestrane
