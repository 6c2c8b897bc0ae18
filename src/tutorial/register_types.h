#pragma once

namespace host {
class TypeRegistry;
}

namespace Mirelok {
// The controls tutorial (tutorial manager, its step enumeration and demonstration), for scene data.
void RegisterTutorialTypes(host::TypeRegistry& registry);
}  // namespace Mirelok
