#pragma once
// Kestrane::Sound: a configured sound — a clip and the number of its copies playing now. The
// count is per sound, so SoundManager's cap and volume scaling apply to each sound separately.

#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class AudioClip;
}  // namespace host

namespace Kestrane {

struct Sound {
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::AudioClip> clip;
  int simultaneousPlayCount = 0;
};

}  // namespace Kestrane
