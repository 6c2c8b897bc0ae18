#pragma once

namespace host {
class TypeRegistry;
}

namespace Core::UI {
// The menu page stack, the page kinds and the modal windows, for scene data.
void RegisterCoreUiTypes(host::TypeRegistry& registry);
}  // namespace Core::UI
