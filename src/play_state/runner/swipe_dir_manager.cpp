/*
 * Makes the first holder of a swipe direction reachable class-wide and publishes its direction
 * names and fields to the type registry. It reads no input; the two fields keep whatever is
 * written to them.
 */
#include "play_state/runner/swipe_dir_manager.h"

#include "host/content/type_registry.h"

namespace Kestrane {

void SwipeDirManager::Awake() {
  direction = Direction::None;
  // A later instance leaves the reference alone and goes on as an ordinary component that
  // Instance() does not return.
  if (!s_Instance) s_Instance = this;
}

void SwipeDirManager::Register(host::TypeRegistry& registry) {
  registry.Enum<Direction>("_Kestrane.Direction", {{"Left", Direction::Left}, {"Right", Direction::Right},
                                                   {"Down", Direction::Down}, {"Up", Direction::Up},
                                                   {"LeftTop", Direction::LeftTop}, {"LeftDown", Direction::LeftDown},
                                                   {"RightTop", Direction::RightTop}, {"RightDow", Direction::RightDow},
                                                   {"None", Direction::None}});
  registry.Type<SwipeDirManager>("_Kestrane.SwipeDirManager")
      .Base<host::Behaviour>()
      .Field("direction", &SwipeDirManager::direction)
      .Field("directionVec", &SwipeDirManager::directionVec);
}

}  // namespace Kestrane
