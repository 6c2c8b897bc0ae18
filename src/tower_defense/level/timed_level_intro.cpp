/*
 * Counts game time from Awake and raises introCompleted when the timer runs out.
 */
#include "tower_defense/level/timed_level_intro.h"

#include "host/content/type_registry.h"
#include "host/core/time.h"

namespace TowerDefense::Level {

void TimedLevelIntro::Register(host::TypeRegistry& registry) {
  registry.Type<TimedLevelIntro>("TowerDefense.Level.TimedLevelIntro")
      .Base<LevelIntro>()
      .Field("time", &TimedLevelIntro::time);
}

void TimedLevelIntro::Awake() {
  LevelIntro::Awake();
  m_Timer.emplace(time, [this] { SafelyCallIntroCompleted(); });
}

void TimedLevelIntro::Update() {
  // A true result means the timer has fired; dropping it keeps later frames from ticking it again.
  if (m_Timer && m_Timer->Tick(host::Time::deltaTime())) m_Timer.reset();
}

}  // namespace TowerDefense::Level
