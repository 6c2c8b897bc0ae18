#pragma once
// Registers the host core's own types (Component, Behaviour, Transform, DataAsset) so that game
// types can name them as bases. Safe to call more than once.

namespace host {
class TypeRegistry;
void RegisterHostTypes(TypeRegistry& registry);
}  // namespace host
