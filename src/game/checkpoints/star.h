#pragma once
// Star: a star still to collect. It is in its set while enabled; the end screen scores a level as
// 3 minus the stars left in the set.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

class StarsRuntimeSet;

class Star : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<StarsRuntimeSet> RuntimeSet;  // configured

  void OnEnable() override;
  void OnDisable() override;
};
