#pragma once
// CreatureHit: one attack of a creature landing on a collider. `amount` is the attack's strength as
// configured on the controller (a melee blow, a share of the breath stream, a fireball); what it
// does to the collider's owner is the game's business.

#include <glm/vec3.hpp>

#include <cstdint>

namespace host {

class Collider;

enum class CreatureAttack : std::uint8_t { Melee, Breath, Fireball };

struct CreatureHit {
  Collider* collider = nullptr;  // valid for the length of the call that reports it
  glm::vec3 point{0.0f};
  CreatureAttack attack = CreatureAttack::Melee;
  float amount = 0.0f;
};

}  // namespace host
