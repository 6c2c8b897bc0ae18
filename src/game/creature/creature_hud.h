#pragma once
// CreatureHud: the dragon's own gauges on the level HUD — health and mana as bar fills, and the
// fire mode as a label ("Breath" or "Fireball") — and the pause button's game-time switch:
// TogglePause stops game time (time scale 0) and shows `pausePanel`, or resumes. The countdown
// texts live in ThingMonitor, whose own Pause the button calls as well.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class CreatureController;
class Entity;
class Image;
class Text;
class TypeRegistry;
}  // namespace host

namespace Core::Health {
class DamageableBehaviour;
}

class CreatureHud : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  void Update() override;
  void TogglePause();
  bool paused() const { return m_Paused; }

  host::Ref<host::CreatureController> creature;
  host::Ref<Core::Health::DamageableBehaviour> health;
  host::Ref<host::Image> healthFill;
  host::Ref<host::Image> manaFill;
  host::Ref<host::Text> fireModeText;
  host::Ref<host::Entity> pausePanel;

 private:
  int m_ShownMode = -1;
  bool m_Paused = false;
  float m_ResumeScale = 1.0f;
};
