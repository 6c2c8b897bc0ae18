/*
 * Registers the audio types of this namespace after the host types they build on. The registration
 * steps are handed to the registry as one group, so this function can be called from several
 * places.
 */
#include "action_game_framework/audio/register_types.h"

#include "action_game_framework/audio/health_change_audio_source.h"
#include "action_game_framework/audio/health_change_sound_selector.h"
#include "action_game_framework/audio/random_audio_source.h"
#include "action_game_framework/audio/weighted_audio_list.h"
#include "host/audio/register_audio_types.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Audio {

void RegisterActionGameFrameworkAudioTypes(host::TypeRegistry& registry) {
  // These come first because the group below refers to host types, such as the host::Behaviour
  // base of RandomAudioSource.
  host::RegisterHostTypes(registry);
  host::RegisterAudioTypes(registry);
  // The function's own address serves as the key that identifies this group.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterActionGameFrameworkAudioTypes),
                            [](host::TypeRegistry& r) {
                              HealthChangeSound::Register(r);
                              HealthChangeSoundSelector::Register(r);
                              HealthChangeAudioSource::Register(r);
                              // Item before list before the component that holds the list.
                              WeightedAudioClip::Register(r);
                              WeightedAudioList::Register(r);
                              RandomAudioSource::Register(r);
                            });
}

}  // namespace ActionGameFramework::Audio
