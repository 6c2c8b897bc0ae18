#pragma once
// WeightedObjectList: entity templates with integer weights, drawn at random in proportion to
// them. The weight sum is computed on first use and cached; later changes of the items are not seen.

#include <vector>

#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Spawning {

struct WeightedObject {
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> templateEntity;  // "template" in data
  int weight = 0;
};

class WeightedObjectList {
 public:
  static void Register(host::TypeRegistry& registry);

  int weightSum();
  // A template drawn by weight; none when there are no items or the weights add up to 0 or less.
  host::Entity* WeightedSelection();

  std::vector<WeightedObject> weightedItems;

 protected:
  void CalculateWeightSum();

 private:
  int m_WeightSum = -1;  // -1: not yet computed
};

}  // namespace ActionGameFramework::Spawning
