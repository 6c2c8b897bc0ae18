#pragma once
// Registers the navigation components (NavMeshSurface, NavMeshModifier, NavMeshObstacle,
// NavMeshAgent) and their records and enumerations. Safe to call more than once.

namespace host {
class TypeRegistry;
void RegisterNavigationTypes(TypeRegistry& registry);
}  // namespace host
