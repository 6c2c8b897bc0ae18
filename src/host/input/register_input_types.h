#pragma once
// Registers the input types scene data may name: the KeyCode enum, by the names of its values
// ("Escape", "Return", "Space", "UpArrow", "Alpha1", "A", "F1", ...), so a behaviour's key field
// reads "key": "Escape".

namespace host {

class TypeRegistry;

void RegisterInputTypes(TypeRegistry& registry);

}  // namespace host
