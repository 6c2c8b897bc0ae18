#pragma once
// CreatureHud: the dragon's own gauges on the level HUD — health and mana as bar fills, and the
// fire mode as a label ("Breath" or "Fireball"). Counts, time and pause live in ThingMonitor.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class CreatureController;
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

  host::Ref<host::CreatureController> creature;
  host::Ref<Core::Health::DamageableBehaviour> health;
  host::Ref<host::Image> healthFill;
  host::Ref<host::Image> manaFill;
  host::Ref<host::Text> fireModeText;

 private:
  int m_ShownMode = -1;
};
