#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Level {
// Registers the level manager, intros, home bases, waves and spawn instructions, and the agent
// types they spawn (with the health, income, node, physics, navigation and render types they build
// on). Safe to call more than once.
void RegisterLevelTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Level
