#pragma once
// HealthChangeAudioSource: plays a clip chosen by the size of a health change through the audio
// source on its entity; meant to be driven by a DamageableListener's configured events
// ("method": "PlayHealthChangeSound").
//
// An entity without an audio source, or whose selector has no entries, is logged when it is
// created and plays nothing: a sound that cannot be chosen must never get in the way of the hit
// that asked for it.

#include "action_game_framework/audio/health_change_sound_selector.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class AudioSource;
class TypeRegistry;
}  // namespace host

namespace ActionGameFramework::Audio {

class HealthChangeAudioSource : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  HealthChangeSoundSelector soundSelector;

  // Overridable operations, in slot order.
  void Awake() override;
  // Plays the source with whatever clip it holds.
  virtual void PlaySound();
  // Sets the clip the selector picks for `info` (keeping the previous one when none covers it), then plays.
  virtual void PlayHealthChangeSound(Core::Health::HealthChangeInfo info);

  // Sorts the selector's entries by healthChange (ascending), in place.
  void Sort();

  host::AudioSource* source() const { return m_Source.Get(); }

 private:
  host::Ref<host::AudioSource> m_Source;
};

}  // namespace ActionGameFramework::Audio
