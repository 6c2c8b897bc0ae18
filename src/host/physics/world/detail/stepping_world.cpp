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

  // Without dynamic bodies that touch something nothing needs solving: free bodies fly, and
  // detection runs.
  if (dt > 0 && m_nonStaticRigidBodies.size() > 0) {
    SetAsideFreeBodies();
    if (m_nonStaticRigidBodies.size() > 0) {
      predictUnconstraintMotion(dt);
      createPredictiveContacts(dt);
      calculateSimulationIslands();
      solveConstraints(getSolverInfo());
      integrateTransforms(dt);
      releasePredictiveContacts();
    }
    FlyFreeBodies(dt);
  }
  m_AfterIntegrate(m_Context);
  performDiscreteCollisionDetection();
}

// A body is held by a manifold with contacts, and also by an empty one shared with another moving
// body: Bullet's islands hand such a manifold to the solver, which would then take in (and move) a
// body set aside here.
void SteppingWorld::MarkTouchingBodies() {
  ++m_Step;
  m_TouchedInStep.resize(static_cast<std::size_t>(m_collisionObjects.size()), 0);
  const int manifolds = m_dispatcher1->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
    const btCollisionObject* first = manifold->getBody0();
    const btCollisionObject* second = manifold->getBody1();
    const bool holds = manifold->getNumContacts() > 0 ||
                       (!first->isStaticOrKinematicObject() && !second->isStaticOrKinematicObject());
    if (!holds) continue;
    m_TouchedInStep[static_cast<std::size_t>(first->getWorldArrayIndex())] = m_Step;
    m_TouchedInStep[static_cast<std::size_t>(second->getWorldArrayIndex())] = m_Step;
  }
}

void SteppingWorld::SetAsideFreeBodies() {
  MarkTouchingBodies();
  m_MovingBodies.copyFromArray(m_nonStaticRigidBodies);  // keeps its room: no allocation once grown
  m_nonStaticRigidBodies.resize(0);
  m_FreeBodies.clear();
  constexpr int k_BodiesAhead = 8;
  const int count = m_MovingBodies.size();
  for (int i = 0; i < count; ++i) {
    if (i + k_BodiesAhead < count) host::PrefetchRange(m_MovingBodies[i + k_BodiesAhead], 256);
    btRigidBody* body = m_MovingBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    const bool free = body->isActive() && body->getNumConstraintRefs() == 0 &&
                      m_TouchedInStep[static_cast<std::size_t>(body->getWorldArrayIndex())] != m_Step &&
                      body->getAngularVelocity().isZero() && body->getTotalTorque().isZero();
    if (!free) {
      m_nonStaticRigidBodies.push_back(body);
      continue;
    }
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    m_FreeBodies.push_back(body);
  }
}

// What Bullet's passes do to a body that touches nothing and does not turn: damping, the solver
// adding the forces' impulse to the velocity (torque and gyroscopic terms are zero without a turn)
// and integration moving it along. The first prediction Bullet makes is overwritten by the
// integration, so it is not repeated here.
void SteppingWorld::FlyFreeBodies(btScalar dt) {
  m_nonStaticRigidBodies.copyFromArray(m_MovingBodies);
  btTransform predicted;
  for (btRigidBody* body : m_FreeBodies) {
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet's damping, of which only the linear part can change a body that does not turn.
    if (body->getLinearDamping() != 0) {
      body->setLinearVelocity(body->getLinearVelocity() * btPow(btScalar(1) - body->getLinearDamping(), dt));
    }
    body->setLinearVelocity(body->getLinearVelocity() + body->getTotalForce() * body->getInvMass() * dt);
    body->setHitFraction(1);
    body->predictIntegratedTransform(dt, predicted);
    body->proceedToTransform(predicted);
  }
}

}  // namespace host::physics
