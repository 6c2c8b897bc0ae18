#pragma once
// What every runner behaviour asks first: is a game being played? Shared by the runner's files
// (a header, so two files of the library never define it twice in one unity batch).

#include "host/core/entity.h"
#include "host/core/transform.h"
#include "play_state/game_manager.h"

namespace Kestrane::runner {

inline bool IsPlaying() {
  const GameManager* manager = GameManager::Instance();
  return manager && manager->gameState() == GameState::Playing;
}

// The entity carrying `tag`: the collider's own entity or the nearest ancestor with it, or null.
inline host::Entity* TaggedAncestor(host::Entity& entity, std::string_view tag) {
  for (host::Transform* t = &entity.transform(); t; t = t->parent())
    if (t->entity().CompareTag(tag)) return &t->entity();
  return nullptr;
}

}  // namespace Kestrane::runner
