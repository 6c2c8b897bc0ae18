#pragma once

namespace host {
class TypeRegistry;
}

// The dragon-game classes (level manager, checkpoints and stars, end screen), for scene data.
void RegisterDragonGameTypes(host::TypeRegistry& registry);
