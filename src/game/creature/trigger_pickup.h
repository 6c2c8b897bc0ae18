#pragma once
// TriggerPickup: something the player collects by touching it — an energy checkpoint ring flown
// through, a star. When a collider whose entity (or an ancestor) carries `collectorTag` enters its
// trigger, it raises onPickedUp once and switches its entity off, which takes a Thing or Star on it
// out of its runtime set. A pickup may spin in place to catch the eye.

#include <string>

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

class TriggerPickup : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  void OnTriggerEnter(host::Collider& other) override;
  void Update() override;
  // Collects it as if touched (the autopilot's and tests' way, and a level script's).
  void Collect();

  std::string collectorTag = "Player";
  float spinSpeed = 0.0f;  // degrees per second about the vertical axis
  host::ConfiguredEvent<> onPickedUp;

 private:
  bool m_Collected = false;
};
