/*
 * Registers a character template's name, colour and price as named fields, so the type registry
 * can reach them on this behaviour.
 */
#include "play_state/runner/character.h"

#include "host/content/type_registry.h"

namespace Kestrane {

void Character::Register(host::TypeRegistry& registry) {
  registry.Type<Character>("_Kestrane.Character")
      .Base<host::Behaviour>()
      .Field("characterName", &Character::characterName)
      .Field("charColor", &Character::charColor)
      .Field("price", &Character::price);
}

}  // namespace Kestrane
