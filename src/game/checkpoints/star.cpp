/*
 * Adds the star to its configured set when enabled and removes it when disabled; without a set
 * both steps do nothing.
 */
#include "game/checkpoints/star.h"

#include "game/checkpoints/runtime_sets.h"
#include "host/content/type_registry.h"

void Star::OnEnable() {
  if (StarsRuntimeSet* set = RuntimeSet.Get()) set->Add(this);
}

void Star::OnDisable() {
  if (StarsRuntimeSet* set = RuntimeSet.Get()) set->Remove(this);
}

void Star::Register(host::TypeRegistry& registry) {
  registry.Type<Star>("Star").Base<host::Behaviour>().Field("RuntimeSet", &Star::RuntimeSet);
}
