#pragma once
// Health-change sounds: clips picked by how large a health change was (a small hit, a big hit).
// The selector walks its entries in list order and answers the first whose `healthChange` covers
// the change, so entries are expected in ascending order (HealthChangeAudioSource::Sort puts them
// there).

#include <vector>

#include "core/health/health_change_info.h"
#include "host/audio/audio_clip.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Audio {

struct HealthChangeSound {
  static void Register(host::TypeRegistry& registry);

  // The largest absolute health change this entry covers.
  float healthChange = 0.0f;
  host::Ref<host::AudioClip> sound;
};

class HealthChangeSoundComparer {
 public:
  // 0 when the two `healthChange` values are equal, -1 when the first is smaller, 1 otherwise.
  int Compare(const HealthChangeSound& first, const HealthChangeSound& second) const;
};

class HealthChangeSoundSelector {
 public:
  static void Register(host::TypeRegistry& registry);

  virtual ~HealthChangeSoundSelector() = default;

  // At least one entry.
  bool isSetUp() const { return !healthChangeSounds.empty(); }

  // The sound of the first entry covering info.absHealthDifference; none (logged) when no entry does.
  virtual host::AudioClip* GetClipFromHealthChangeInfo(const Core::Health::HealthChangeInfo& info) const;

  std::vector<HealthChangeSound> healthChangeSounds;
};

}  // namespace ActionGameFramework::Audio
