#pragma once
// AudioMixer: a mixer asset with named exposed parameters in decibels (the volume of a group:
// 0 dB is full volume, -80 dB silence). Game code sets them; the client's sound output reads the
// current values. Every accepted SetFloat is also recorded in order, so tests can assert on what
// was set.

#include <string>
#include <string_view>
#include <vector>

#include "host/content/data_asset.h"

namespace host {

class TypeRegistry;

struct AudioMixerParameter {
  std::string name;
  float value = 0.0f;  // dB
};

class AudioMixer : public DataAsset {
 public:
  // Sets an exposed parameter; false (and nothing changes) when the mixer exposes no such name.
  bool SetFloat(std::string_view name, float valueDb);
  // The parameter's current value; false when the mixer exposes no such name.
  bool GetFloat(std::string_view name, float& valueDb) const;
  // Adds an exposed parameter (for mixers built in code); an existing name keeps its entry.
  void ExposeParameter(std::string name, float valueDb = 0.0f);

  const std::vector<AudioMixerParameter>& exposedParameters() const { return m_ExposedParameters; }
  // Every accepted SetFloat, oldest first.
  const std::vector<AudioMixerParameter>& setHistory() const { return m_SetHistory; }
  void ClearHistory() { m_SetHistory.clear(); }

  static void Register(TypeRegistry& registry);

 private:
  AudioMixerParameter* Find(std::string_view name);

  std::vector<AudioMixerParameter> m_ExposedParameters;  // configured as "exposedParameters"
  std::vector<AudioMixerParameter> m_SetHistory;
};

// Registers the mixer types once per process (several modules may ask).
void RegisterAudioMixerTypes(TypeRegistry& registry);

}  // namespace host
