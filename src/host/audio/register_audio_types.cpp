/*
 * Registers the audio types with a type registry, after the host and mixer types.
 */
#include "host/audio/register_audio_types.h"

#include "host/audio/audio_clip.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_mixer.h"
#include "host/audio/audio_source.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"

namespace host {

void RegisterAudioTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  RegisterAudioMixerTypes(registry);
  // The function's own address serves as the key, which no other function's batch of types shares.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterAudioTypes), [](TypeRegistry& r) {
    AudioClip::Register(r);
    AudioSource::Register(r);
    AudioListener::Register(r);
  });
}

}  // namespace host
