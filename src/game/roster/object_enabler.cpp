/*
 * Switches on the entity whose list position matches an index stored by the menu. Both behaviours
 * read the index through RosterKeys::ReadStoredIndex and pass it to Activate, but one uses a
 * configured key and the other a fixed one.
 */
#include "game/roster/object_enabler.h"

#include "game/roster/roster_keys.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"

namespace {

void Activate(const std::vector<host::Ref<host::Entity>>& entities, int index) {
  // The index must lie within the list, as operator[] does not check it; an empty reference at
  // that place is skipped.
  if (host::Entity* chosen = entities[static_cast<std::size_t>(index)].Get()) chosen->SetActive(true);
}

}  // namespace

void ObjectEnabler::Register(host::TypeRegistry& registry) {
  registry.Type<ObjectEnabler>("ObjectEnabler")
      .Base<host::Behaviour>()
      .Field("PlayerPrefStringOfTheObject", &ObjectEnabler::PlayerPrefStringOfTheObject)
      .Field("ObjectsToEnable", &ObjectEnabler::ObjectsToEnable);
}

void ObjectEnabler::Start() {
  // An empty list has no valid index, not even the fallback 0.
  if (ObjectsToEnable.empty()) return;
  const int index = RosterKeys::ReadStoredIndex(PlayerPrefStringOfTheObject,
                                                static_cast<int>(ObjectsToEnable.size()), "object");
  Activate(ObjectsToEnable, index);
}

void SpawnPlayer::Register(host::TypeRegistry& registry) {
  registry.Type<SpawnPlayer>("SpawnPlayer").Base<host::Behaviour>().Field("player", &SpawnPlayer::player);
}

void SpawnPlayer::Start() {
  if (player.empty()) return;
  // The chosen player is switched off here too and back on below, so the result does not depend on
  // which ones the scene had active.
  for (const host::Ref<host::Entity>& entity : player)
    if (host::Entity* e = entity.Get()) e->SetActive(false);
  Activate(player, RosterKeys::ReadStoredIndex(RosterKeys::k_DragonRoster, static_cast<int>(player.size()), "player"));
}
