#pragma once
// MobileParticleSelector: keeps the mobile version of an effect and switches the default one off
// (this build always selects the mobile system); unless both name the same system.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class ParticleSystem;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::Effects {

class MobileParticleSelector : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::ParticleSystem> defaultParticles;
  host::Ref<host::ParticleSystem> mobileParticles;

  void Awake() override;
};

}  // namespace TowerDefense::Effects
