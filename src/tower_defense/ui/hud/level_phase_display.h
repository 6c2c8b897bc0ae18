#pragma once
// LevelPhaseDisplay: shows where the level is. During the intro a title with a countdown (from a
// TimedLevelIntro's time, counted on game time); the start-wave controls only while building.

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "tower_defense/level/level_state.h"

namespace host {
class Entity;
class Text;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::UI::HUD {

class LevelPhaseDisplay : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> introPanel;
  host::Ref<host::Text> introCountdown;
  std::string countdownFormat = "Get ready! {0}";
  std::vector<host::Ref<host::Entity>> buildingOnly;  // active exactly while the level is Building

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);
  void Apply(Level::LevelState state);
  float m_IntroElapsed = 0.0f;
  bool m_Subscribed = false;
};

}  // namespace TowerDefense::UI::HUD
