/*
 * Forwards the static volume and pause to the current engine's AudioSystem, or to one shared
 * fallback system when there is no engine, so the accessors need no null checks.
 */
#include "host/audio/audio_listener.h"

#include <algorithm>

#include "host/audio/audio_system.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"

namespace host {
namespace {

AudioSystem& System() {
  if (AudioSystem* system = AudioSystem::Current()) return *system;
  static AudioSystem fallback;  // no engine: the values are still kept
  return fallback;
}

}  // namespace

float AudioListener::volume() { return System().listenerVolume(); }
void AudioListener::set_volume(float volume) { System().set_listenerVolume(std::clamp(volume, 0.0f, 1.0f)); }
bool AudioListener::pause() { return System().paused(); }
void AudioListener::set_pause(bool paused) { System().set_paused(paused); }
AudioListener* AudioListener::current() { return System().listener(); }

// Registers with the engine that owns this entity, not the current one as the static accessors do;
// without an engine nothing is registered.
void AudioListener::OnEnable() {
  if (Engine* engine = entity().engine()) engine->GetOrAddSystem<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable() {
  if (Engine* engine = entity().engine()) engine->GetOrAddSystem<AudioSystem>().RemoveListener(*this);
}

void AudioListener::Register(TypeRegistry& registry) { registry.Type<AudioListener>("AudioListener").Base<Behaviour>(); }

}  // namespace host
