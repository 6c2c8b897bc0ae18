/*
 * Keeps a tunnel of fixed length ahead of the character by moving passed segments to its front.
 * Start spaces the walls once; afterwards FixedUpdate hands the character's z to RecycleIfPassed,
 * which also renews the floor's item. The segments share RoadManager::posBegin, so each move must
 * advance it, or the next segment would land on the same spot.
 */
#include "play_state/runner/part_of_road_manager.h"

#include "host/content/type_registry.h"
#include "host/core/random.h"
#include "play_state/runner/plane_controller.h"
#include "play_state/runner/road_manager.h"
#include "play_state/runner/runner_play_state.h"

namespace Kestrane {

// Relies on child order: the floor has to stay first in the segment template.
PlaneController* PartOfRoadManager::floor() const {
  const auto& children = transform().children();
  if (children.empty()) return nullptr;
  return children.front()->entity().GetComponent<PlaneController>();
}

void PartOfRoadManager::Start() {
  const RoadManager* road = RoadManager::Instance();
  const float w = road ? road->tunnelWidth : 4.0f;
  const float h = road ? road->tunnelHeight : 4.0f;
  if (host::Entity* wall = left.Get()) wall->transform().set_localPosition({-w / 2, 0, 0});
  if (host::Entity* wall = right.Get()) wall->transform().set_localPosition({w / 2, 0, 0});
  if (host::Entity* wall = top.Get()) wall->transform().set_localPosition({0, h / 2, 0});
  if (host::Entity* wall = bot.Get()) wall->transform().set_localPosition({0, -h / 2, 0});
}

void PartOfRoadManager::FixedUpdate() {
  if (!runner::IsPlaying()) return;
  // IsPlaying has already required a GameManager, so the instance is used here without a check.
  const host::Behaviour* character = GameManager::Instance()->playerController.Get();
  if (!character) return;
  RecycleIfPassed(character->transform().position().z);
}

bool PartOfRoadManager::RecycleIfPassed(float characterZ) {
  RoadManager* road = RoadManager::Instance();
  if (!road) return false;
  glm::vec3 position = transform().position();
  if (characterZ - position.z <= 20.0f) return false;
  position.z = road->posBegin.z;
  // The segment moves before the new item is made, because the floor places items at its own
  // current z.
  transform().set_position(position);
  if (PlaneController* plane = floor()) {
    // Cleared up front because both Create calls can return without placing anything, which would
    // leave the old item on the moved segment.
    plane->RemoveItem();
    const float r = host::Random::Range(0.0f, 0.99f);
    const GameManager* manager = GameManager::Instance();
    if (manager && r <= manager->coinFrequency)
      plane->CreateItem();
    else
      plane->CreateEnemy();
  }
  road->posBegin.z += 9.97f;
  return true;
}

void PartOfRoadManager::Register(host::TypeRegistry& registry) {
  registry.Type<PartOfRoadManager>("_Kestrane.PartOfRoadManager")
      .Base<host::Behaviour>()
      .Field("left", &PartOfRoadManager::left)
      .Field("right", &PartOfRoadManager::right)
      .Field("top", &PartOfRoadManager::top)
      .Field("bot", &PartOfRoadManager::bot);
}

}  // namespace Kestrane
