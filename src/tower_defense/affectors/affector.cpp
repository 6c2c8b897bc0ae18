/*
 * Keeps the side and enemy layers that an affector works with. The short Initialize forwards
 * through the virtual two-argument one, so a subclass's setup there runs for both.
 */
#include "tower_defense/affectors/affector.h"

#include "host/content/type_registry.h"

namespace TowerDefense::Affectors {

void Affector::Register(host::TypeRegistry& registry) {
  registry.Type<Affector>("TowerDefense.Affectors.Affector").Base<host::Behaviour>();
}

void Affector::Initialize(Core::Health::IAlignmentProvider* affectorAlignment, host::LayerMask mask) {
  m_Alignment = affectorAlignment;
  m_EnemyMask = mask;
}

void Affector::Initialize(Core::Health::IAlignmentProvider* affectorAlignment) {
  Initialize(affectorAlignment, host::LayerMask::all());
}

}  // namespace TowerDefense::Affectors
