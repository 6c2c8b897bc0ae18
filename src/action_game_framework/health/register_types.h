#pragma once

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Health {
// Registers Targetable, Damager and the damage zones (and the health types they build on).
// Safe to call more than once.
void RegisterActionGameFrameworkHealthTypes(host::TypeRegistry& registry);
}  // namespace ActionGameFramework::Health
