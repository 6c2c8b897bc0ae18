#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Effects {
// Pooled effects, projectile effects and the mobile particle selector, for scene data. Safe to call
// more than once.
void RegisterEffectsTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Effects
