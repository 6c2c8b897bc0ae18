#pragma once
// IAgentWeapon: what an AttackingAgent needs of the weapon on its entity. The towers' attack
// affector implements it (its sensor searches for towers); agents come before towers in the build,
// so they reach the weapon only through this interface and the agents library does not depend on
// the towers library.
//
// The implementer is a behaviour: the agent switches it on while it attacks and off otherwise.

namespace host {
class Transform;
}
namespace Core::Health {
class DamageableBehaviour;
class IAlignmentProvider;
}  // namespace Core::Health

namespace TowerDefense::Agents {

class IAgentWeapon {
 public:
  virtual ~IAgentWeapon() = default;

  // Arms the weapon for one life of the agent, on the agent's side, against all layers.
  virtual void Initialize(Core::Health::IAlignmentProvider* affectorAlignment) = 0;
  // The range within which a tower can be attacked.
  virtual float effectRadius() const = 0;
  // Where the weapon's sensor sits; the agent moves it to where its path is cut off to find the
  // tower in the way.
  virtual host::Transform* sensorTransform() = 0;
  // The tower the sensor currently targets; null when it targets nothing or something that is not
  // a tower.
  virtual Core::Health::DamageableBehaviour* targetTower() = 0;
};

}  // namespace TowerDefense::Agents
