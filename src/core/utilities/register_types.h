#pragma once

namespace host {
class TypeRegistry;
}

namespace Core::Utilities {
// Registers Poolable and PoolManager (and the host types they build on). Safe to call more than once.
void RegisterCoreUtilitiesTypes(host::TypeRegistry& registry);
}  // namespace Core::Utilities
