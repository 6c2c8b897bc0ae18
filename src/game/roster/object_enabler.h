#pragma once
// ObjectEnabler and SpawnPlayer: before the first frame, switch on the roster entry chosen in the
// menu among a scene's models or player entities. ObjectEnabler activates the chosen one and leaves
// the others as they are; SpawnPlayer first deactivates every one of its players. A stored index
// outside the list falls back to 0 with a warning.

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

class ObjectEnabler : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::string PlayerPrefStringOfTheObject = "SelectedPlayer";
  std::vector<host::Ref<host::Entity>> ObjectsToEnable;

  void Start() override;
};

class SpawnPlayer : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<host::Ref<host::Entity>> player;

  void Start() override;
};
