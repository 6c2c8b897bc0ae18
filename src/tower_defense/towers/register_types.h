#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Towers {
// Towers, their levels, level data and libraries, launchers, hitscan attacks, splash damagers and
// contact destroyers, with the affectors, targetting and projectiles they are built from. Safe to
// call more than once.
void RegisterTowersTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Towers
