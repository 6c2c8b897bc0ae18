#pragma once
// Complet_Level: records the result of the level of the current scene from a configured event
// (a level scene's "finished" callback calls LevelComplete with the stars earned).

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

class Complet_Level : public host::Behaviour {
 public:
  // Completes the story level whose scene is active with `stars`, then pays stars × 10 gold (two
  // saves). Without a game manager, or in a scene that is not in the story level list, it stores
  // and pays nothing and logs a "[GAME]" warning.
  void LevelComplete(int stars);

  static void Register(host::TypeRegistry& registry);
};
