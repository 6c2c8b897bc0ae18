#pragma once
// Test helpers: a damageable set up before its Awake, and a journal of every health event it raises.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/health/damageable_behaviour.h"
#include "host/core/engine.h"

namespace health_testing {

// A DamageableBehaviour of `type` whose record is configured before Awake runs.
template <typename T = Core::Health::DamageableBehaviour>
T& MakeDamageable(host::Engine& engine, float maxHealth, float startingHealth,
                  Core::Health::IAlignmentProvider* alignment = nullptr, const char* name = "Target") {
  host::Entity& entity = engine.CreateEntity(name);
  entity.SetActive(false);
  T& behaviour = entity.AddComponent<T>();
  behaviour.configuration.maxHealth = maxHealth;
  behaviour.configuration.startingHealth = startingHealth;
  if (alignment) behaviour.configuration.alignment.objectReference = dynamic_cast<host::Object*>(alignment);
  entity.SetActive(true);
  return behaviour;
}

inline std::string Describe(const char* event, const Core::Health::HealthChangeInfo& info) {
  return fmt::format("{} {}->{}", event, info.oldHealth, info.newHealth);
}

// Records the record's and the behaviour's events in the order they are raised.
struct HealthJournal {
  std::vector<std::string> entries;

  void Watch(Core::Health::DamageableBehaviour& behaviour) {
    Core::Health::Damageable& health = behaviour.configuration;
    health.healthChanged.Subscribe([this](Core::Health::HealthChangeInfo i) { entries.push_back(Describe("healthChanged", i)); });
    health.damaged.Subscribe([this](Core::Health::HealthChangeInfo i) { entries.push_back(Describe("damaged", i)); });
    health.healed.Subscribe([this](Core::Health::HealthChangeInfo i) { entries.push_back(Describe("healed", i)); });
    health.died.Subscribe([this](Core::Health::HealthChangeInfo i) { entries.push_back(Describe("died", i)); });
    health.reachedMaxHealth.Subscribe([this] { entries.push_back("reachedMaxHealth"); });
    behaviour.died.Subscribe([this](Core::Health::DamageableBehaviour*) { entries.push_back("behaviour.died"); });
    behaviour.removed.Subscribe([this](Core::Health::DamageableBehaviour*) { entries.push_back("removed"); });
    behaviour.hit.Subscribe([this](Core::Health::HitInfo h) { entries.push_back(Describe("hit", h.healthChangeInfo())); });
  }
};

}  // namespace health_testing
