#pragma once
// Thing: a checkpoint. It is in its set while enabled, so taking it out of play is disabling (or
// destroying) its entity.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

class ThingRuntimeSet;

class Thing : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<ThingRuntimeSet> RuntimeSet;  // configured

  void OnEnable() override;
  void OnDisable() override;
};
