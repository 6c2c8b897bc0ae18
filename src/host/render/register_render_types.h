#pragma once
// Registers the render models (cameras, lights, materials, renderers, particle systems) for data.

namespace host {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace host
