#pragma once
// SteppingWorld: Bullet's discrete dynamics world with one step reordered so it ends with collision
// detection. Bullet detects contacts at the start of a step and then moves the bodies, which leaves
// its manifolds describing the positions before the move; here a step solves with the contacts found
// at the end of the previous step, moves the bodies, places what follows them, and then detects, so
// after StepOnce the manifolds describe where everything now is. Contact detection runs once per step
// either way.
//
// Only dynamic rigid bodies are moved by Bullet, so only their bounds are refreshed in a step; the
// world refreshes every other object's bounds when it places that object.
//
// Bodies in free flight (dynamic, touching nothing, not turning, no joints: shells and missiles in
// the air) are flown here instead of through Bullet's island, solver and integration passes, which
// would each visit every body to change only its velocity by its forces and move it along. The
// flight does what those passes do to such a body, operation for operation, so a body moves exactly
// as Bullet would move it; the passes run for the bodies that touch something.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace host::physics {

class SteppingWorld final : public btDiscreteDynamicsWorld {
 public:
  using AfterIntegrate = void (*)(void* context);

  SteppingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration, AfterIntegrate afterIntegrate, void* context);

  // One step of dt seconds (dt 0 only detects).
  void StepOnce(btScalar dt);

  void updateAabbs() override;

 protected:
  void internalSingleStepSimulation(btScalar dt) override;

 private:
  // Moves the bodies in free flight out of Bullet's sight (out of its list of moving bodies, and
  // flagged kinematic for its islands) and leaves it the ones it must solve; the kinematic bodies in
  // the list, which its passes only skip, are left out too.
  void SetAsideFreeBodies();
  // Puts everything back and flies the free bodies through the step.
  void FlyFreeBodies(btScalar dt);
  void MarkTouchingBodies();

  AfterIntegrate m_AfterIntegrate;
  void* m_Context;
  btAlignedObjectArray<btRigidBody*> m_MovingBodies;  // the whole list while the free bodies are aside
  std::vector<btRigidBody*> m_FreeBodies;
  std::vector<std::uint32_t> m_TouchedInStep;  // by world array index: the step a contact last held it
  std::uint32_t m_Step = 0;
};

}  // namespace host::physics
