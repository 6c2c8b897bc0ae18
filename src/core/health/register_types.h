#pragma once

namespace host {
class TypeRegistry;
}

namespace Core::Health {
// Registers the health record, its behaviours and listeners, and SimpleAlignment (and the host and
// utility types they build on). Safe to call more than once.
void RegisterCoreHealthTypes(host::TypeRegistry& registry);
}  // namespace Core::Health
