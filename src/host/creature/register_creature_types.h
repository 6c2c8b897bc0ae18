#pragma once
// Registers the creature types scene data can name: the controller, the player's input, the AI
// brain, the poser and the follow camera.

namespace host {

class TypeRegistry;

void RegisterCreatureTypes(TypeRegistry& registry);

}  // namespace host
