// Bullet 3.24 internals relied on (detail/bullet_version.h):
// addRigidBody overwrites a body's gravity with the world's unless BT_DISABLE_WORLD_GRAVITY is set, so
// gravity is set again after adding.
// PhysicsWorld: rigid bodies.
#include <algorithm>

#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/physics_world.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {

// Manages rigid bodies as reusable slots, each holding the requested settings and, when it has
// one, the Bullet body built from them. Apart from AddBody and IsValid, the operations resolve
// their handle through WorldState::Body before touching a slot. Getters for pose and velocity
// prefer what Bullet has integrated, while setters write the slot and then either update the
// Bullet body in place or call RebuildBody. Colliders refer to their body by slot index and store
// their frame relative to it, so removing a body has to convert those frames to world space.
BodyId PhysicsWorld::AddBody(const BodyDef& def) {
  WorldState& state = *m_State;
  std::uint32_t index;
  if (!state.freeBodies.empty()) {
    index = state.freeBodies.back();
    state.freeBodies.pop_back();
  } else {
    index = static_cast<std::uint32_t>(state.bodies.size());
    state.bodies.emplace_back();
  }
  BodySlot& slot = state.bodies[index];
  // Generation 0 marks a null handle, so a counter at 0xFFFFFFFF wraps to 1 instead. It is read
  // before the next line resets the slot, or the count would start over and old handles could
  // match again.
  const std::uint32_t generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot = BodySlot{};
  slot.generation = generation;
  slot.alive = true;
  slot.pose = ToBt(def.pose);
  slot.velocity = def.velocity;
  slot.mass = def.mass;
  slot.isKinematic = def.isKinematic;
  slot.useGravity = def.useGravity;
  slot.freezeRotation = def.freezeRotation;
  slot.enabled = def.enabled;
  slot.userData = def.userData;
  ++state.liveBodies;
  state.RebuildBody(index);
  return state.BodyHandle(index);
}

void PhysicsWorld::RemoveBody(BodyId body) {
  WorldState& state = *m_State;
  BodySlot& slot = state.Body(body, "PhysicsWorld::RemoveBody");
  state.RemoveBodyFromBullet(body.index);
  // Its colliders stay where they are, as static colliders.
  const btTransform pose = state.BodyPose(slot);
  // The list is moved out of the slot first, so the loop doesn't depend on the body's own list
  // while each collider is detached and rebuilt.
  const std::vector<std::uint32_t> colliders = std::move(slot.colliders);
  for (const std::uint32_t collider : colliders) {
    ColliderSlot& child = state.colliders[collider];
    // Body-relative becomes world: with an unrotated body at x = 10, a frame at x = 2 ends up at x
    // = 12, so the collider doesn't move.
    child.frame = pose * child.frame;
    child.body = k_NoSlot;
    child.presence = 0;  // a static collider is a new participant: its old pairs end silently
    state.RebuildStaticCollider(collider);
  }
  // The generation outlives the reset, so that the next AddBody in this slot counts on from it and
  // old handles stay stale.
  const std::uint32_t generation = slot.generation;
  slot = BodySlot{};
  slot.generation = generation;
  state.freeBodies.push_back(body.index);
  --state.liveBodies;
}

// Answers for any handle without throwing. The index test must precede the slot accesses, since a
// handle may hold an index beyond the array.
bool PhysicsWorld::IsValid(BodyId body) const {
  return body && body.index < m_State->bodies.size() && m_State->bodies[body.index].alive &&
         m_State->bodies[body.index].generation == body.generation;
}

Pose PhysicsWorld::GetBodyPose(BodyId body) const {
  const WorldState& state = *m_State;
  return ToPose(state.BodyPose(state.Body(body, "PhysicsWorld::GetBodyPose")));
}

void PhysicsWorld::SetBodyPose(BodyId body, const Pose& pose) {
  WorldState& state = *m_State;
  BodySlot& slot = state.Body(body, "PhysicsWorld::SetBodyPose");
  const btTransform next = ToBt(pose);
  // The comparison is exact: even a tiny shift of the origin counts as a move and drops the body's
  // contacts.
  const bool moved = !(next.getOrigin() == state.BodyPose(slot).getOrigin());
  slot.pose = next;
  // A turn in place of a body made of spheres centred on it (a projectile facing along its flight
  // every frame) changes no collider's extent: the bounding boxes already hold them.
  const bool keepBoxes = !moved && slot.onlyCentredSpheres;
  if (slot.rigidBody != nullptr) {
    slot.rigidBody->setWorldTransform(slot.pose);
    // Bullet keeps a separate interpolation transform; setting both stops the old pose from
    // surviving there.
    slot.rigidBody->setInterpolationWorldTransform(slot.pose);
    if (slot.inWorld) {
      // Contacts from the old place must not push it; a turn in place keeps them, as dropping them
      // would find them all anew.
      if (moved) state.DropContacts(slot.rigidBody.get());
      // Runs after the new transform is set, because the box is computed from it.
      if (!keepBoxes) state.world.updateSingleAabb(slot.rigidBody.get());
    }
  }
  // A dynamic body carries its solid colliders in its compound: only its triggers stand alone.
  for (const std::uint32_t collider : slot.rigidBody != nullptr ? slot.followers : slot.colliders) {
    state.PlaceStandalone(collider, !keepBoxes);
  }
}

glm::vec3 PhysicsWorld::GetBodyVelocity(BodyId body) const {
  const BodySlot& slot = m_State->Body(body, "PhysicsWorld::GetBodyVelocity");
  // The slot's velocity is what was last stored, not what the solver has since made of it, so it
  // serves only when there is no Bullet body.
  return slot.rigidBody != nullptr ? ToGlm(slot.rigidBody->getLinearVelocity()) : slot.velocity;
}

void PhysicsWorld::SetBodyVelocity(BodyId body, const glm::vec3& velocity) {
  BodySlot& slot = m_State->Body(body, "PhysicsWorld::SetBodyVelocity");
  slot.velocity = velocity;
  if (slot.rigidBody != nullptr) slot.rigidBody->setLinearVelocity(ToBt(velocity));
}

glm::vec3 PhysicsWorld::GetBodyAngularVelocity(BodyId body) const {
  const BodySlot& slot = m_State->Body(body, "PhysicsWorld::GetBodyAngularVelocity");
  return slot.rigidBody != nullptr ? ToGlm(slot.rigidBody->getAngularVelocity()) : slot.angularVelocity;
}

void PhysicsWorld::SetBodyAngularVelocity(BodyId body, const glm::vec3& velocity) {
  BodySlot& slot = m_State->Body(body, "PhysicsWorld::SetBodyAngularVelocity");
  slot.angularVelocity = velocity;
  if (slot.rigidBody != nullptr) slot.rigidBody->setAngularVelocity(ToBt(velocity));
}

float PhysicsWorld::GetBodyMass(BodyId body) const { return m_State->Body(body, "PhysicsWorld::GetBodyMass").mass; }

void PhysicsWorld::SetBodyMass(BodyId body, float mass) {
  BodySlot& slot = m_State->Body(body, "PhysicsWorld::SetBodyMass");
  if (slot.mass == mass) return;
  slot.mass = mass;
  // Without a Bullet body there is nothing to rebuild, and the new mass just stays in the slot.
  if (slot.rigidBody != nullptr) m_State->RebuildBody(body.index);
}

bool PhysicsWorld::IsBodyKinematic(BodyId body) const {
  return m_State->Body(body, "PhysicsWorld::IsBodyKinematic").isKinematic;
}

void PhysicsWorld::SetBodyKinematic(BodyId body, bool isKinematic) {
  WorldState& state = *m_State;
  BodySlot& slot = state.Body(body, "PhysicsWorld::SetBodyKinematic");
  if (slot.isKinematic == isKinematic) return;
  // Bullet holds the current motion of a simulated body. It is copied back before the body is
  // destroyed, or the rebuild would start from outdated slot values.
  if (slot.rigidBody != nullptr) {
    slot.pose = slot.rigidBody->getWorldTransform();
    slot.velocity = ToGlm(slot.rigidBody->getLinearVelocity());
    slot.angularVelocity = ToGlm(slot.rigidBody->getAngularVelocity());
  }
  state.RemoveBodyFromBullet(body.index);
  // The order matters: the body has left the world before it is destroyed, and it goes before the
  // compound, to which it holds a plain pointer.
  slot.rigidBody.reset();
  slot.compound.reset();
  slot.isKinematic = isKinematic;
  state.RebuildBody(body.index);
}

bool PhysicsWorld::GetBodyUseGravity(BodyId body) const {
  return m_State->Body(body, "PhysicsWorld::GetBodyUseGravity").useGravity;
}

void PhysicsWorld::SetBodyUseGravity(BodyId body, bool useGravity) {
  BodySlot& slot = m_State->Body(body, "PhysicsWorld::SetBodyUseGravity");
  slot.useGravity = useGravity;
  if (slot.rigidBody == nullptr) return;
  // The flag is cleared first and added back only when gravity is off, leaving the body's other
  // flags alone.
  const int flags = slot.rigidBody->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  slot.rigidBody->setFlags(useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  // The flag only keeps the world from overwriting the body's gravity. The body stores its own
  // value, so that must be set too for the change to act at once.
  slot.rigidBody->setGravity(useGravity ? m_State->world.getGravity() : btVector3(0, 0, 0));
}

bool PhysicsWorld::GetBodyFreezeRotation(BodyId body) const {
  return m_State->Body(body, "PhysicsWorld::GetBodyFreezeRotation").freezeRotation;
}

void PhysicsWorld::SetBodyFreezeRotation(BodyId body, bool freeze) {
  BodySlot& slot = m_State->Body(body, "PhysicsWorld::SetBodyFreezeRotation");
  if (slot.freezeRotation == freeze) return;
  slot.freezeRotation = freeze;
  if (slot.rigidBody != nullptr) m_State->RebuildBody(body.index);
}

bool PhysicsWorld::IsBodyEnabled(BodyId body) const {
  return m_State->Body(body, "PhysicsWorld::IsBodyEnabled").enabled;
}

void PhysicsWorld::SetBodyEnabled(BodyId body, bool enabled) {
  BodySlot& slot = m_State->Body(body, "PhysicsWorld::SetBodyEnabled");
  if (slot.enabled == enabled) return;
  slot.enabled = enabled;
  // Unlike a mass change, this rebuilds even when there is no Bullet body, because the body's
  // colliders must enter or leave the world as well.
  m_State->RebuildBody(body.index);
}

void* PhysicsWorld::GetBodyUserData(BodyId body) const {
  return m_State->Body(body, "PhysicsWorld::GetBodyUserData").userData;
}

}  // namespace host::physics
