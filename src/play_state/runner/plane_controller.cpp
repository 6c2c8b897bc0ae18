/*
 * Chooses what stands on a tunnel floor and where, reusing earlier copies instead of creating new
 * ones. CreateItem and CreateEnemy pick a template, a slot number and a position, then hand them
 * to Place. Place takes the current item away, then wakes the copy kept in that slot or
 * instantiates one.
 */
#include "play_state/runner/plane_controller.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/random.h"
#include "play_state/runner/road_manager.h"

namespace Kestrane {

void PlaneController::CreateItem() {
  const host::Entity* coinTemplate = coin.Get();
  if (!coinTemplate) return;
  const float y = host::Random::Range(-0.2f, 0.5f);
  const float x = host::Random::Range(-1.0f, 1.0f);
  // The coin's slot comes after the obstacles: with three obstacles they use slots 0 to 2 and the
  // coin slot 3. listEnemys must therefore keep its size once copies exist.
  Place(*coinTemplate, listEnemys.size(), {x, y, transform().position().z}, true, 0);
}

void PlaneController::CreateEnemy() {
  if (listEnemys.empty()) return;
  const int a = host::Random::Range(0, static_cast<int>(listEnemys.size()));
  const host::Entity* enemyTemplate = listEnemys[static_cast<std::size_t>(a)].Get();
  if (!enemyTemplate) return;
  const RoadManager* road = RoadManager::Instance();
  const float w = road ? road->tunnelWidth : 4.0f;
  const float h = road ? road->tunnelHeight : 4.0f;
  // Stays half a unit inside each wall: a width of 4 gives x from -1.5 to 1.5.
  const float x = host::Random::Range(0.5f - w / 2, w / 2 - 0.5f);
  const float y = host::Random::Range(0.5f - h / 2, h / 2 - 0.5f);
  Place(*enemyTemplate, static_cast<std::size_t>(a), {x, y, transform().position().z}, false, a);
}

void PlaneController::RemoveItem() {
  if (host::Entity* item = m_Current.Get()) item->SetActive(false);
  // Only the current mark is dropped; m_Kept still holds the copy for reuse.
  m_Current = nullptr;
}

host::Entity* PlaneController::Place(const host::Entity& itemTemplate, std::size_t kind, const glm::vec3& position,
                                     bool isCoin, int enemyIndex) {
  RemoveItem();
  if (m_Kept.size() <= kind) m_Kept.resize(listEnemys.size() + 1);
  host::Entity* item = m_Kept[kind].Get();
  if (!item) {
    item = &host::Instantiate(itemTemplate, position, glm::quat(1, 0, 0, 0), &transform());
    item->set_name(isCoin ? item->name() + "object" : "Enemy_" + std::to_string(enemyIndex));
    m_Kept[kind] = item;
  } else {
    item->transform().set_position(position);
    item->transform().set_rotation(glm::quat(1, 0, 0, 0));
    // Switched on last: an obstacle may take a random rotation when enabled, and resetting the
    // rotation afterwards would wipe it out.
    item->SetActive(true);
  }
  m_Current = item;
  return item;
}

void PlaneController::Register(host::TypeRegistry& registry) {
  registry.Type<PlaneController>("_Kestrane.PlaneController")
      .Base<host::Behaviour>()
      .Field("listEnemys", &PlaneController::listEnemys)
      .Field("coin", &PlaneController::coin)
      .Field("timeLast", &PlaneController::timeLast)
      .Field("maxInstanceEnemys", &PlaneController::maxInstanceEnemys)
      .Method("CreateItem", &PlaneController::CreateItem)
      .Method("CreateEnemy", &PlaneController::CreateEnemy);
}

}  // namespace Kestrane
