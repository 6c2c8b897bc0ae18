#pragma once

namespace host {
class TypeRegistry;
}

namespace Core::Input {
// The input controller and the scheme switcher, for scene data.
void RegisterCoreInputTypes(host::TypeRegistry& registry);
}  // namespace Core::Input
