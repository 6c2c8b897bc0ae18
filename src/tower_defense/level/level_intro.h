#pragma once
// LevelIntro: an intro phase at the start of a level. A concrete intro raises `introCompleted` once
// when it is over; the level manager then moves the level to Building.

#include "host/core/behaviour.h"
#include "host/core/event.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Level {

class LevelIntro : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Event<> introCompleted;

 protected:
  LevelIntro() = default;  // abstract: only its kinds are made
  void SafelyCallIntroCompleted() { introCompleted.SafelyRaise(); }
};

}  // namespace TowerDefense::Level
