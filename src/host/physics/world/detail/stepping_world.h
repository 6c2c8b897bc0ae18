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

#include <btBulletDynamicsCommon.h>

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
  AfterIntegrate m_AfterIntegrate;
  void* m_Context;
};

}  // namespace host::physics
