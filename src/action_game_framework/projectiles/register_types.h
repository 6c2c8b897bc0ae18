#pragma once

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Projectiles {
// The projectile movers and their enums, for scene data. Safe to call more than once.
void RegisterProjectilesTypes(host::TypeRegistry& registry);
}  // namespace ActionGameFramework::Projectiles
