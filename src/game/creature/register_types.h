#pragma once
// The game's side of the creatures (combat, pickups, the dragon's HUD gauges), for scene data.

namespace host {
class TypeRegistry;
}

void RegisterDragonCreatureTypes(host::TypeRegistry& registry);
