/*
 * Draws an entity template at random by weight, using a sum that is computed lazily and kept in
 * m_WeightSum.
 */
#include "action_game_framework/spawning/weighted_object_list.h"

#include "core/extensions/ilist_extensions.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Spawning {

void WeightedObject::Register(host::TypeRegistry& registry) {
  registry.Record<WeightedObject>("ActionGameFramework.Spawning.WeightedObject")
      .Field("template", &WeightedObject::templateEntity)
      .Field("weight", &WeightedObject::weight);
}

void WeightedObjectList::Register(host::TypeRegistry& registry) {
  registry.Record<WeightedObjectList>("ActionGameFramework.Spawning.WeightedObjectList")
      .Field("weightedItems", &WeightedObjectList::weightedItems);
}

// The unset mark is negative so that a sum of 0, as from an empty list, still counts as computed.
int WeightedObjectList::weightSum() {
  if (m_WeightSum < 0) CalculateWeightSum();
  return m_WeightSum;
}

void WeightedObjectList::CalculateWeightSum() {
  m_WeightSum = 0;
  for (const WeightedObject& item : weightedItems) m_WeightSum += item.weight;
}

host::Entity* WeightedObjectList::WeightedSelection() {
  if (weightedItems.empty()) return nullptr;
  const int sum = weightSum();
  // The draw needs a positive range. Weights 1 and 3 give a sum of 4 and go on; weights 0 and 0
  // stop here with null.
  if (sum <= 0) return nullptr;
  return Core::Extensions::IListExtensions::WeightedSelection(weightedItems, sum, [](const WeightedObject& item) {
           return item.weight;
         }).templateEntity.Get();
}

}  // namespace ActionGameFramework::Spawning
