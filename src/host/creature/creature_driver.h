#pragma once
// ICreatureDriver: the source of a creature's commands. The controller asks its driver once per
// frame, before it moves; the player's input, an AI brain and the autopilot are drivers.

namespace host {

class CreatureController;
struct CreatureCommands;

class ICreatureDriver {
 public:
  virtual ~ICreatureDriver() = default;
  virtual void Drive(CreatureController& creature, CreatureCommands& commands, float deltaTime) = 0;
};

}  // namespace host
