#include "host/physics/world/detail/stepping_world.h"

#include "host/core/prefetch.h"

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
  // Crowds of bodies lie scattered in memory: ask for each body eight places ahead, and for its shape
  // and broadphase proxy four places ahead.
  constexpr int k_BodiesAhead = 8;
  constexpr int k_PartsAhead = 4;
  const int count = m_nonStaticRigidBodies.size();
  for (int i = 0; i < count; ++i) {
    if (i + k_BodiesAhead < count) host::PrefetchRange(m_nonStaticRigidBodies[i + k_BodiesAhead], 256);
    if (i + k_PartsAhead < count) {
      const btRigidBody* ahead = m_nonStaticRigidBodies[i + k_PartsAhead];
      host::PrefetchRange(ahead->getCollisionShape(), 128);
      host::PrefetchRange(ahead->getBroadphaseHandle(), 128);
    }
    updateSingleAabb(m_nonStaticRigidBodies[i]);
  }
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
