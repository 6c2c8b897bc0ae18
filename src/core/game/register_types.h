#pragma once

namespace host {
class TypeRegistry;
}

namespace Core::Game {
// Registers the types of the save data and the level catalogue that data can name: the level
// list and its items, the game manager, Complet_Level (and the audio mixer they use).
// Safe to call more than once.
void RegisterCoreGameTypes(host::TypeRegistry& registry);
}  // namespace Core::Game
