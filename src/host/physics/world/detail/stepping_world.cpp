#include "host/physics/world/detail/stepping_world.h"

namespace host::physics {

SteppingWorld::SteppingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             AfterIntegrate afterIntegrate, void* context)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      m_AfterIntegrate(afterIntegrate),
      m_Context(context) {
  setForceUpdateAllAabbs(false);
  // Bullet's continuous mode grows a moving body's box over its last motion; the world sweeps fast
  // bodies itself (swept_contacts.h), so a box around where the body is serves.
  getDispatchInfo().m_useContinuous = false;
}

void SteppingWorld::StepOnce(btScalar dt) {
  applyGravity();
  internalSingleStepSimulation(dt);
  clearForces();
}

void SteppingWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) updateSingleAabb(m_nonStaticRigidBodies[i]);
}

void SteppingWorld::internalSingleStepSimulation(btScalar dt) {
  btDispatcherInfo& dispatchInfo = getDispatchInfo();
  dispatchInfo.m_timeStep = dt;
  dispatchInfo.m_stepCount = 0;
  dispatchInfo.m_debugDraw = getDebugDrawer();
  getSolverInfo().m_timeStep = dt;

  // Without dynamic bodies nothing moves or needs solving: only detection runs.
  if (dt > 0 && m_nonStaticRigidBodies.size() > 0) {
    predictUnconstraintMotion(dt);
    createPredictiveContacts(dt);
    calculateSimulationIslands();
    solveConstraints(getSolverInfo());
    integrateTransforms(dt);
    releasePredictiveContacts();
  }
  m_AfterIntegrate(m_Context);
  performDiscreteCollisionDetection();
}

}  // namespace host::physics
