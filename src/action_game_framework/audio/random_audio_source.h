#pragma once
// RandomAudioSource: plays a clip drawn by weight from `clips` through the audio source on its
// entity — towers on every shot, home bases when hit. With playOnEnabled it plays each time it is
// enabled (a pooled entity plays on every reuse). A missing source or an empty (or zero-weight)
// list is logged and plays nothing.

#include "action_game_framework/audio/weighted_audio_list.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class AudioSource;
class TypeRegistry;
}  // namespace host

namespace ActionGameFramework::Audio {

class RandomAudioSource : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  WeightedAudioList clips;
  bool playOnEnabled = false;

  // Overridable operations, in slot order.
  void OnEnable() override;
  virtual void PlayRandomClip();
  virtual void PlayRandomClip(host::AudioSource* source);

 private:
  void FindSource();

  host::Ref<host::AudioSource> m_Source;
};

}  // namespace ActionGameFramework::Audio
