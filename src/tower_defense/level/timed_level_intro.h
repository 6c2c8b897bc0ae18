#pragma once
// TimedLevelIntro: an intro that completes `time` seconds of game time after the level starts
// (0.1 s when `time` is 0 or less), exactly once.

#include <optional>

#include "core/utilities/timer.h"
#include "tower_defense/level/level_intro.h"

namespace TowerDefense::Level {

class TimedLevelIntro : public LevelIntro {
 public:
  static void Register(host::TypeRegistry& registry);

  float time = 5.0f;  // seconds

  void Awake() override;
  void Update() override;

 protected:
  std::optional<Core::Utilities::Timer> m_Timer;  // cleared once it has fired
};

}  // namespace TowerDefense::Level
