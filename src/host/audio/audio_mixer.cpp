/*
 * Looks parameters up by exact name in a linear search, and a name that was never exposed is
 * refused without a trace in the history.
 */
#include "host/audio/audio_mixer.h"

#include <algorithm>

#include "host/content/type_registry.h"

namespace host {

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
  AudioMixerParameter* parameter = Find(name);
  if (!parameter) return false;
  parameter->value = valueDb;
  // Stores copies, so later sets leave older entries alone; setting the same value twice gives two
  // entries.
  m_SetHistory.push_back({parameter->name, valueDb});
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const {
  const auto it = std::find_if(m_ExposedParameters.begin(), m_ExposedParameters.end(),
                               [name](const AudioMixerParameter& p) { return p.name == name; });
  if (it == m_ExposedParameters.end()) return false;
  // Written only on success, so a caller's default survives an unknown name.
  valueDb = it->value;
  return true;
}

void AudioMixer::ExposeParameter(std::string name, float valueDb) {
  // Exposing a name at -10 and again at 0 leaves it at -10.
  if (Find(name)) return;
  m_ExposedParameters.push_back({std::move(name), valueDb});
}

// The pointer leads into the vector, so it must not be kept across ExposeParameter, which may
// reallocate.
AudioMixerParameter* AudioMixer::Find(std::string_view name) {
  const auto it = std::find_if(m_ExposedParameters.begin(), m_ExposedParameters.end(),
                               [name](const AudioMixerParameter& p) { return p.name == name; });
  return it == m_ExposedParameters.end() ? nullptr : &*it;
}

void AudioMixer::Register(TypeRegistry& registry) {
  registry.Record<AudioMixerParameter>("AudioMixerParameter")
      .Field("name", &AudioMixerParameter::name)
      .Field("value", &AudioMixerParameter::value);
  registry.Type<AudioMixer>("AudioMixer").Base<DataAsset>().Field("exposedParameters", &AudioMixer::m_ExposedParameters);
}

void RegisterAudioMixerTypes(TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterAudioMixerTypes), &AudioMixer::Register);
}

}  // namespace host
