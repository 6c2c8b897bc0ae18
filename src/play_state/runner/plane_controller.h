#pragma once
// Kestrane::PlaneController: the floor of a tunnel segment, which carries at most one item — an
// obstacle drawn from `listEnemys` or the `coin` pickup — placed at a random spot of the segment.
//
// Items are kept: a removed or collected item is switched off and comes back the next time the same
// kind is placed on this floor, so a recycled segment creates nothing once every kind was used here
// (the floor holds one copy per kind at most). An empty obstacle list or a missing coin template
// places nothing.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class PlaneController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  std::vector<host::Ref<host::Entity>> listEnemys;  // obstacle templates
  host::Ref<host::Entity> coin;                     // pickup template
  float timeLast = 0.0f;
  int maxInstanceEnemys = 0;

  void CreateItem();
  void CreateEnemy();
  // Takes the floor's item away (switched off, kept for the next placement).
  void RemoveItem();
  // The item on the floor now, or null.
  host::Entity* currentItem() const { return m_Current.Get(); }

 private:
  // Shows the kept copy of kind `kind` (instantiating it the first time) at `position`.
  host::Entity* Place(const host::Entity& itemTemplate, std::size_t kind, const glm::vec3& position, bool isCoin,
                      int enemyIndex);

  std::vector<host::Ref<host::Entity>> m_Kept;  // by kind: obstacles first, the coin last
  host::Ref<host::Entity> m_Current;
};

}  // namespace Kestrane
