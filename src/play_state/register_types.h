#pragma once

namespace host {
class TypeRegistry;
}

namespace Kestrane {
// The play-state template (play-state manager, characters, back key, coins and sound), for scene data.
void RegisterPlayStateTypes(host::TypeRegistry& registry);
}  // namespace Kestrane
