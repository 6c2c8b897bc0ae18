// Bullet 3.24 internals relied on (detail/bullet_version.h):
// stepSimulation(dt, 0, dt) takes one step of exactly dt, and none when dt is below SIMD_EPSILON.
#include "host/physics/world/physics_world.h"

#include <algorithm>

#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {

PhysicsWorld::PhysicsWorld(const WorldDef& def) : m_State(std::make_unique<WorldState>(def)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt, ContactEvents& events) {
  WorldState& state = *m_State;
  events.Clear();
  state.primitives.Clear();
  state.sweeps.BeginStep(state);
  // Bullet's step: detection where everything now stands, the solver, then integration, after which
  // its tick callback sweeps the fast bodies. A step of no time (or less than Bullet steps) only detects.
  if (dt > SIMD_EPSILON) {
    state.world.stepSimulation(dt, 0, dt);
  } else {
    state.world.performDiscreteCollisionDetection();
  }
  state.tracker.Update(state, state.dispatcher, state.sweeps, state.primitives, events);
}

glm::vec3 PhysicsWorld::gravity() const { return m_State->def.gravity; }

void PhysicsWorld::set_gravity(const glm::vec3& gravity) {
  // Stored here as well, as gravity() answers from the definition and not from Bullet.
  m_State->def.gravity = gravity;
  m_State->world.setGravity(ToBt(gravity));  // bodies that ignore gravity keep their flag
}

bool PhysicsWorld::queriesHitTriggers() const { return m_State->def.queriesHitTriggers; }

void PhysicsWorld::set_queriesHitTriggers(bool hit) { m_State->def.queriesHitTriggers = hit; }

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return m_State->layers.Collides(a, b); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collides) {
  WorldState& state = *m_State;
  // Also validates both layers before anything changes. The early return matters because a real
  // change costs a pass over every object in the world.
  if (state.layers.Collides(a, b) == collides) return;
  state.layers.SetCollides(a, b, collides);
  // Broadphase pairs were filtered with the old matrix: re-insert every proxy so pairs are found anew.
  for (int i = 0; i < state.world.getNumCollisionObjects(); ++i) {
    state.world.refreshBroadphaseProxy(state.world.getCollisionObjectArray()[i]);
  }
}

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
  WorldState& state = *m_State;
  // Called for the check alone: a stale or null handle throws here, before the set or the counters
  // are touched.
  state.Collider(a, "PhysicsWorld::IgnoreCollision");
  state.Collider(b, "PhysicsWorld::IgnoreCollision");
  // A collider paired with itself would raise one counter twice for a single key.
  if (a.index == b.index) return;
  const std::uint64_t key = PairKey(a.index, b.index);
  // Each counter must move exactly once per key inserted or erased, so a repeated request stops
  // here.
  if (ignore == state.ignoredPairs.contains(key)) return;
  if (ignore) {
    state.ignoredPairs.insert(key);
    ++state.colliders[a.index].ignoredPairs;
    ++state.colliders[b.index].ignoredPairs;
  } else {
    state.ignoredPairs.erase(key);
    --state.colliders[a.index].ignoredPairs;
    --state.colliders[b.index].ignoredPairs;
  }
  // Contacts already cached for the pair are stale either way; the next detection decides afresh.
  for (const std::uint32_t slot : {a.index, b.index}) {
    const ColliderSlot& collider = state.colliders[slot];
    if (collider.placement == Placement::Standalone) {
      state.DropContacts(collider.object.get());
    } else if (collider.placement == Placement::CompoundChild) {
      // A compound child has no collision object of its own; its contacts are cached under the
      // body's.
      state.DropContacts(state.bodies[collider.body].rigidBody.get());
    }
  }
}

bool PhysicsWorld::IsCollisionIgnored(ColliderId a, ColliderId b) const {
  const WorldState& state = *m_State;
  state.Collider(a, "PhysicsWorld::IsCollisionIgnored");
  state.Collider(b, "PhysicsWorld::IsCollisionIgnored");
  return state.ignoredPairs.contains(PairKey(a.index, b.index));
}

void PhysicsWorld::ForgetIgnoredCollisions(ColliderId collider) {
  WorldState& state = *m_State;
  state.Collider(collider, "PhysicsWorld::ForgetIgnoredCollisions");
  state.ForgetIgnoredPairs(collider.index);
}

int PhysicsWorld::bodyCount() const { return m_State->liveBodies; }

int PhysicsWorld::colliderCount() const { return m_State->liveColliders; }

}  // namespace host::physics
