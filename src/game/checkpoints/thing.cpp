/*
 * Keeps the checkpoint's membership of its configured set in step with its enabled state; the set
 * ignores a repeated Add.
 */
#include "game/checkpoints/thing.h"

#include "game/checkpoints/runtime_sets.h"
#include "host/content/type_registry.h"

void Thing::OnEnable() {
  if (ThingRuntimeSet* set = RuntimeSet.Get()) set->Add(this);
}

void Thing::OnDisable() {
  if (ThingRuntimeSet* set = RuntimeSet.Get()) set->Remove(this);
}

void Thing::Register(host::TypeRegistry& registry) {
  registry.Type<Thing>("Thing").Base<host::Behaviour>().Field("RuntimeSet", &Thing::RuntimeSet);
}
