/*
 * Plays effects and music through separate audio sources and applies the player's two stored
 * switches to them. An effect passes its checks in PlaySound and then runs as a routine that holds
 * one of the sound's slots for a while. Music has one source and a small state, musicState, that
 * decides whether pausing and resuming do anything. The switches live in the preferences and not
 * in fields, so the IsMusicOff and IsSoundOff queries read them afresh; Start must run once to
 * carry them over to the sources.
 */
#include "play_state/sound_manager.h"

#include <array>
#include <utility>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"

namespace Kestrane {

void Sound::Register(host::TypeRegistry& registry) {
  // The play count is left out: it is running state, not configuration, and starts at 0.
  registry.Record<Sound>("_Kestrane.Sound").Field("clip", &Sound::clip);
}

void SoundManager::Awake() {
  if (SoundManager* first = s_Instance.Get(); first && first != this) {
    // At the end of the frame: the host is still dispatching this Awake on the entity.
    host::Destroy(&entity());
    // Leaves before s_Instance is touched, so the first manager stays in charge. Start can still
    // be reached on this one, which is why it compares itself with Instance().
    return;
  }
  s_Instance = this;
  // Surviving scene loads also keeps the Sound fields alive, whose counts the waiting routines
  // still have to lower.
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void SoundManager::Start() {
  if (Instance() != this) return;  // a second manager on its way out
  // Applies the stored switches to the sources; the stored values do not change, so no event.
  SetMusicOn(!IsMusicOff());
  SetSoundOn(!IsSoundOff());
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale) {
  if (!sound.clip) {
    host::Log::Warning("[SOUND] Cannot play a sound without a clip");
    return;
  }
  // A special sound can do with either source, an ordinary one needs sfxSource. With just
  // specialSfxSource set, a special sound goes on and an ordinary one is refused here.
  if (!sfxSource && !(isSpecialSound && specialSfxSource)) {
    host::Log::Warning("[SOUND] Sound manager \"{}\" has no effects source to play \"{}\"", entity().name(),
                       sound.clip.Get()->name());
    return;
  }
  // A sound at its cap is dropped here, before a routine is made for it.
  if (sound.simultaneousPlayCount >= maxSimultaneousSounds) return;
  StartRoutine(CRPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

// The coroutine keeps a reference to the sound, not a copy, and uses it again after the wait.
// Passing a temporary or a local of the caller would leave that reference dangling.
host::Routine SoundManager::CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                        float maxVolumeScale) {
  // Cap, source and clip are tested again at the moment of playing, so the count stays within the
  // cap even if something changed between PlaySound's checks and this point.
  if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
  host::AudioSource* source = isSpecialSound && specialSfxSource ? specialSfxSource.Get() : sfxSource.Get();
  host::AudioClip* clip = sound.clip.Get();
  if (!source || !clip) co_return;
  // Counted before the volume is worked out, so the divisor is at least 1. With maxVolumeScale 1
  // the first copy plays at 1, a second overlapping one at 0.5 and a third at about 0.33.
  ++sound.simultaneousPlayCount;
  float volume = maxVolumeScale;
  if (autoScaleVolume) volume /= static_cast<float>(sound.simultaneousPlayCount);
  source->PlayOneShot(clip, volume);
  // Real time, so copies played while the game is paused give their slot back too.
  co_await host::RealSeconds(0.7f * clip->length());
  // Balances the increment above; an exit added between the two would have to lower the count as
  // well, or the slot stays taken. A 2-second clip gives its slot back after 1.4 seconds.
  --sound.simultaneousPlayCount;
}

// The names are compared exactly, case included: "coin" is found, "Coin" gives null. The pointers
// lead to this manager's own fields, so callers change the real play counts. A new sound field
// needs a row here as well as in Register.
Sound* SoundManager::FindSound(std::string_view name) {
  const std::array<std::pair<std::string_view, Sound*>, 11> sounds{{{"background", &background},
                                                                     {"button", &button},
                                                                     {"lockedButtonSound", &lockedButtonSound},
                                                                     {"backButtonSound", &backButtonSound},
                                                                     {"rewardSound", &rewardSound},
                                                                     {"CheckPointSound", &CheckPointSound},
                                                                     {"coin", &coin},
                                                                     {"gameOver", &gameOver},
                                                                     {"tick", &tick},
                                                                     {"rewarded", &rewarded},
                                                                     {"unlock", &unlock}}};
  for (const auto& [soundName, sound] : sounds)
    if (soundName == name) return sound;
  return nullptr;
}

void SoundManager::PlayNamedSound(std::string_view name) {
  // Plays with the default arguments: as an ordinary sound, with volume scaling, at full maximum
  // volume.
  if (Sound* sound = FindSound(name)) PlaySound(*sound);
  else host::Log::Warning("[SOUND] Sound manager has no sound named \"{}\"", name);
}

// Music bypasses the cap and the play count, which serve effects. Without a source musicState
// stays as it was, so a failed call does not pretend that music is playing.
void SoundManager::PlayMusic(Sound& music, bool loop) {
  host::AudioSource* source = bgmSource.Get();
  if (!source) {
    host::Log::Warning("[SOUND] Sound manager \"{}\" has no music source", entity().name());
    return;
  }
  source->set_clip(music.clip.Get());
  source->loop = loop;
  source->Play();
  musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
  // Stopped music must not become Paused, or ResumeMusic would treat it as a track to continue.
  if (musicState != PlayingState::Playing) return;
  if (host::AudioSource* source = bgmSource.Get()) source->Pause();
  musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
  // Acts on paused music alone, so ToggleMusic can call it freely: music that was stopped stays
  // stopped when the switch is turned on.
  if (musicState != PlayingState::Paused) return;
  if (host::AudioSource* source = bgmSource.Get()) source->UnPause();
  musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
  if (host::AudioSource* source = bgmSource.Get()) source->Stop();
  musicState = PlayingState::Stopped;
}

// The test is against MUSIC_OFF, so a stored number other than 0 counts as on.
bool SoundManager::IsMusicOff() const { return host::PlayerPrefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF; }

void SoundManager::SetMusicOn(bool isOn) {
  // Read before the write below, as the event depends on whether the value changed. The mute is
  // applied either way, which Start relies on for its sources.
  const int stored = host::PlayerPrefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON);
  const int value = isOn ? MUSIC_ON : MUSIC_OFF;
  host::PlayerPrefs::SetInt(MUSIC_PREF_KEY, value);
  if (host::AudioSource* source = bgmSource.Get()) source->set_mute(!isOn);
  if (stored != value) MusicStatusChanged.SafelyRaise(isOn);
}

void SoundManager::ToggleMusic() {
  // Switching off pauses as well as mutes, so the track keeps its place instead of running on
  // silently. Music started while the switch is off plays muted; switching on then just unmutes
  // it, since ResumeMusic finds it Playing.
  if (IsMusicOff()) {
    SetMusicOn(true);
    ResumeMusic();
  } else {
    SetMusicOn(false);
    PauseMusic();
  }
}

bool SoundManager::IsSoundOff() const { return host::PlayerPrefs::GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF; }

// One switch covers both effects sources. PlaySound does not look at it: effects started while it
// is off still take and return their slots, but on muted sources.
void SoundManager::SetSoundOn(bool isOn) {
  const int stored = host::PlayerPrefs::GetInt(SOUND_PREF_KEY, SOUND_ON);
  const int value = isOn ? SOUND_ON : SOUND_OFF;
  host::PlayerPrefs::SetInt(SOUND_PREF_KEY, value);
  if (host::AudioSource* source = sfxSource.Get()) source->set_mute(!isOn);
  if (host::AudioSource* source = specialSfxSource.Get()) source->set_mute(!isOn);
  if (stored != value) SoundStatusChanged.SafelyRaise(isOn);
}

// "Off now" is the same as "should be on next", so the query's result is passed on without a
// negation.
void SoundManager::ToggleSound() { SetSoundOn(IsSoundOff()); }

void SoundManager::Register(host::TypeRegistry& registry) {
  Sound::Register(registry);
  registry.Enum<PlayingState>("_Kestrane.SoundManager.PlayingState", {{"Playing", PlayingState::Playing},
                                                                      {"Paused", PlayingState::Paused},
                                                                      {"Stopped", PlayingState::Stopped}});
  // PlaySound and PlayMusic take a Sound reference and are not published; configured events use
  // PlayNamedSound and PlayBackgroundMusic instead.
  registry.Type<SoundManager>("_Kestrane.SoundManager")
      .Base<host::Behaviour>()
      .Field("maxSimultaneousSounds", &SoundManager::maxSimultaneousSounds)
      .Field("background", &SoundManager::background)
      .Field("button", &SoundManager::button)
      .Field("lockedButtonSound", &SoundManager::lockedButtonSound)
      .Field("backButtonSound", &SoundManager::backButtonSound)
      .Field("rewardSound", &SoundManager::rewardSound)
      .Field("CheckPointSound", &SoundManager::CheckPointSound)
      .Field("coin", &SoundManager::coin)
      .Field("gameOver", &SoundManager::gameOver)
      .Field("tick", &SoundManager::tick)
      .Field("rewarded", &SoundManager::rewarded)
      .Field("unlock", &SoundManager::unlock)
      .Field("bgmSource", &SoundManager::bgmSource)
      .Field("sfxSource", &SoundManager::sfxSource)
      .Field("specialSfxSource", &SoundManager::specialSfxSource)
      .Method("PlayNamedSound", &SoundManager::PlayNamedSound)
      .Method("PlayBackgroundMusic", &SoundManager::PlayBackgroundMusic)
      .Method("PauseMusic", &SoundManager::PauseMusic)
      .Method("ResumeMusic", &SoundManager::ResumeMusic)
      .Method("StopMusic", &SoundManager::StopMusic)
      .Method("SetMusicOn", &SoundManager::SetMusicOn)
      .Method("ToggleMusic", &SoundManager::ToggleMusic)
      .Method("SetSoundOn", &SoundManager::SetSoundOn)
      .Method("ToggleSound", &SoundManager::ToggleSound);
}

}  // namespace Kestrane
