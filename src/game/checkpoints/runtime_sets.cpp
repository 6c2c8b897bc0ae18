/*
 * Registers both set assets by name without fields, so Items is not a configured field and fills
 * at run time.
 */
#include "game/checkpoints/runtime_sets.h"

#include "host/content/type_registry.h"

void ThingRuntimeSet::Register(host::TypeRegistry& registry) {
  registry.Type<ThingRuntimeSet>("ThingRuntimeSet").Base<host::DataAsset>();
}

void StarsRuntimeSet::Register(host::TypeRegistry& registry) {
  registry.Type<StarsRuntimeSet>("StarsRuntimeSet").Base<host::DataAsset>();
}
