#pragma once
// SelfDestroyTimer: returns its (pooled) entity `time` seconds of game time after every enabling,
// invoking `death` first. Effects use it to give themselves back to their pool.

#include <optional>

#include "core/utilities/timer.h"
#include "host/content/configured_event.h"
#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Towers {

class SelfDestroyTimer : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float time = 5.0f;  // seconds after each enabling
  host::ConfiguredEvent<> death;

  const Core::Utilities::Timer* timer() const { return m_Timer ? &*m_Timer : nullptr; }

  // Overridable operations, in slot order.
  void OnEnable() override;
  void Update() override;

 protected:
  virtual void OnTimeEnd();

 private:
  std::optional<Core::Utilities::Timer> m_Timer;  // made on the first enabling
};

}  // namespace TowerDefense::Towers
