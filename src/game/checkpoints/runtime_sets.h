#pragma once
// ThingRuntimeSet and StarsRuntimeSet: the data assets that hold the checkpoints and the stars still
// in play. Being data assets, one set is shared by everything that names it, across scenes.

#include "core/utilities/runtime_set.h"

namespace host {
class TypeRegistry;
}

class Thing;
class Star;

class ThingRuntimeSet : public Core::Utilities::RuntimeSet<Thing> {
 public:
  static void Register(host::TypeRegistry& registry);
};

class StarsRuntimeSet : public Core::Utilities::RuntimeSet<Star> {
 public:
  static void Register(host::TypeRegistry& registry);
};
