#pragma once
// CreatureCommands: what a creature is asked to do this frame. A driver (the player's input, an AI
// brain, an autopilot) fills it before the controller steps; the controller consumes the one-shot
// requests (the `...Pressed` flags and `dodge`) and keeps the held ones until the driver changes them.

#include <glm/vec3.hpp>

namespace host {

struct CreatureCommands {
  // Held: world-space wish to move (horizontal; length 0..1 is the share of full speed).
  glm::vec3 move{0.0f};
  // Held: world-space direction to face (and aim fire along); zero faces the way it moves.
  glm::vec3 look{0.0f};
  // Held, in flight: −1 dives, +1 climbs.
  float climb = 0.0f;
  bool sprint = false;
  // Held: keeps a breath stream going.
  bool fireHeld = false;

  // One-shot requests, cleared once the controller has read them.
  bool jumpPressed = false;            // jump on the ground; in the air, take off (if it can fly)
  bool flyPressed = false;             // take off, or stop flying and come down to land
  int dodge = 0;                       // −1 dodges left, +1 right
  bool meleePressed = false;
  bool firePressed = false;            // a fireball, or the start of a breath stream
  bool switchFireModePressed = false;

  void ClearPresses() {
    jumpPressed = flyPressed = meleePressed = firePressed = switchFireModePressed = false;
    dodge = 0;
  }
};

}  // namespace host
