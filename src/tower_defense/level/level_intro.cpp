/*
 * Makes LevelIntro known to the type registry as a Behaviour, with no fields of its own.
 */
#include "tower_defense/level/level_intro.h"

#include "host/content/type_registry.h"

namespace TowerDefense::Level {

void LevelIntro::Register(host::TypeRegistry& registry) {
  registry.Type<LevelIntro>("TowerDefense.Level.LevelIntro").Base<host::Behaviour>();
}

}  // namespace TowerDefense::Level
