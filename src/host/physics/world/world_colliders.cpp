// Bullet: its public interface only.
// PhysicsWorld: colliders.
#include <algorithm>

#include "host/physics/world/detail/shape_builder.h"
#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/physics_world.h"
#include "host/physics/world/shape_geometry.h"

namespace host::physics {
namespace {

// Poses pushed every step from transforms differ by rounding; below this they count as unchanged.
constexpr btScalar k_SamePoseTolerance2 = btScalar(1e-10);

// Manages colliders as reusable slots that pair an authored shape with its Bullet shape and a
// frame, relative to the body if there is one and to the world if not. Changes that alter how a
// collider takes part in the simulation remove it from Bullet, edit the slot and let
// RefreshCollider place it again; pose and layer changes are patched in place according to the
// slot's placement. SameTransform lets SetColliderPose skip poses within rounding distance,
// comparing squared lengths of the origin difference and of each basis row difference. Bounds and
// nearest points come from the exact scaled shape, not from Bullet.
bool SameTransform(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > k_SamePoseTolerance2) return false;
  for (int row = 0; row < 3; ++row) {
    if ((a.getBasis()[row] - b.getBasis()[row]).length2() > k_SamePoseTolerance2) return false;
  }
  return true;
}

// Fills every shape-related field together, so that the authored, scaled and Bullet forms agree.
// Assigning btShape destroys the shape held before, so Bullet must no longer refer to it, or the
// caller must have moved it out.
void AssignShape(WorldState& state, ColliderSlot& slot, std::uint32_t index, const ColliderShape& shape,
                 const glm::vec3& scale) {
  slot.shape = shape;
  slot.scale = scale;
  slot.scaled = ScaleShape(shape, scale);
  slot.centre = ToBt(std::visit([](const auto& scaled) { return scaled.center; }, slot.scaled));
  slot.btShape = BuildBulletShape(slot.scaled);
  // The user pointer and index lead from a bare Bullet shape back to its world and slot.
  slot.btShape->setUserPointer(&state);
  slot.btShape->setUserIndex(static_cast<int>(index));
}

}  // namespace

ColliderId PhysicsWorld::AddCollider(const ColliderDef& def) {
  WorldState& state = *m_State;
  // Both the layer and the body are checked before a slot is taken, so a throw leaves the free
  // list and the counts untouched.
  CheckLayer(def.layer, "PhysicsWorld::AddCollider");
  const std::uint32_t body = def.body ? def.body.index : k_NoSlot;
  if (def.body) state.Body(def.body, "PhysicsWorld::AddCollider");

  std::uint32_t index;
  if (!state.freeColliders.empty()) {
    index = state.freeColliders.back();
    state.freeColliders.pop_back();
  } else {
    index = static_cast<std::uint32_t>(state.colliders.size());
    state.colliders.emplace_back();
  }
  ColliderSlot& slot = state.colliders[index];
  const std::uint32_t generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  // Clears whatever the slot's previous collider left behind; only the advanced generation, which
  // skips 0, is put back.
  slot = ColliderSlot{};
  slot.generation = generation;
  slot.alive = true;
  AssignShape(state, slot, index, def.shape, def.scale);
  slot.body = body;
  // The inverse body pose turns a world pose into an offset: with an unrotated body at x = 10, a
  // collider at x = 12 gets a frame at x = 2.
  slot.frame = body == k_NoSlot ? ToBt(def.pose) : state.BodyPose(state.bodies[body]).inverse() * ToBt(def.pose);
  slot.layer = def.layer;
  slot.isTrigger = def.isTrigger;
  slot.enabled = def.enabled;
  slot.owner = def.owner;
  ++state.liveColliders;
  if (body != k_NoSlot) state.bodies[body].colliders.push_back(index);
  state.RefreshCollider(index);
  return state.ColliderHandle(index);
}

void PhysicsWorld::RemoveCollider(ColliderId collider) {
  WorldState& state = *m_State;
  ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::RemoveCollider");
  slot.presence = 0;
  state.RemoveColliderFromBullet(collider.index);
  if (slot.body != k_NoSlot) {
    BodySlot& body = state.bodies[slot.body];
    // Leaves the body's list before the rebuild, which would otherwise take the collider in again.
    std::erase(body.colliders, collider.index);
    // A dynamic body's compound still names the shape: rebuild it before the shape goes.
    if (!body.isKinematic) state.RebuildBody(slot.body);
    state.UpdateCentredSpheres(slot.body);
  }
  // Ignored pairs are keyed by slot index without the generation, so leftovers would apply to the
  // next collider that reuses this slot.
  state.ForgetIgnoredPairs(collider.index);
  const std::uint32_t generation = slot.generation;
  // This destroys the Bullet shape, so it comes after the steps that detach it from the world and
  // from the body's compound.
  slot = ColliderSlot{};
  slot.generation = generation;
  state.freeColliders.push_back(collider.index);
  --state.liveColliders;
}

bool PhysicsWorld::IsValid(ColliderId collider) const {
  return collider && collider.index < m_State->colliders.size() && m_State->colliders[collider.index].alive &&
         m_State->colliders[collider.index].generation == collider.generation;
}

void PhysicsWorld::SetColliderShape(ColliderId collider, const ColliderShape& shape, const glm::vec3& scale) {
  WorldState& state = *m_State;
  ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::SetColliderShape");
  // Compares the authored values exactly, so repeating the same shape and scale costs no rebuild.
  if (shape == slot.shape && scale == slot.scale) return;
  // Keep the old Bullet shape alive until nothing refers to it any more.
  std::unique_ptr<btConvexInternalShape> old = std::move(slot.btShape);
  state.RemoveColliderFromBullet(collider.index);
  AssignShape(state, slot, collider.index, shape, scale);
  // The old shape lives until the function returns, so a compound that still names it can be
  // replaced during this call.
  state.RefreshCollider(collider.index);
}

ScaledShape PhysicsWorld::GetColliderShape(ColliderId collider) const {
  return m_State->Collider(collider, "PhysicsWorld::GetColliderShape").scaled;
}

Pose PhysicsWorld::GetColliderPose(ColliderId collider) const {
  const WorldState& state = *m_State;
  return ToPose(state.FrameWorld(state.Collider(collider, "PhysicsWorld::GetColliderPose")));
}

void PhysicsWorld::SetColliderPose(ColliderId collider, const Pose& pose) {
  WorldState& state = *m_State;
  ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::SetColliderPose");
  const btTransform world = ToBt(pose);
  const btTransform frame =
      slot.body == k_NoSlot ? world : state.BodyPose(state.bodies[slot.body]).inverse() * world;
  // The test is against the stored frame, not the last pose passed in, so slow drift can't go
  // unnoticed. The tolerance amounts to 0.00001 m: with steps of 0.000004 m the first two are
  // skipped, and the third, 0.000012 m away, is applied.
  if (SameTransform(frame, slot.frame)) return;
  slot.frame = frame;
  // Moving a collider off its body's centre, or onto it, can change whether SetBodyPose may keep
  // the bounding boxes for a turn in place.
  if (slot.body != k_NoSlot) state.UpdateCentredSpheres(slot.body);
  if (slot.placement == Placement::Standalone) {
    state.PlaceStandalone(collider.index);
  } else if (slot.placement == Placement::CompoundChild) {
    BodySlot& body = state.bodies[slot.body];
    // The three updates build on each other: the child's transform and the compound's local box,
    // then its sphere bound, then the body's world box taken from the compound. A collider with
    // neither placement needs only its stored frame.
    body.compound->updateChildTransform(slot.compoundChild, slot.frame * state.ShapeOffset(slot), true);
    body.compound->RefreshSphereBound();
    state.world.updateSingleAabb(body.rigidBody.get());
  }
}

BodyId PhysicsWorld::GetColliderBody(ColliderId collider) const {
  const WorldState& state = *m_State;
  const ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::GetColliderBody");
  return slot.body == k_NoSlot ? BodyId{} : state.BodyHandle(slot.body);
}

void PhysicsWorld::SetColliderBody(ColliderId collider, BodyId body) {
  WorldState& state = *m_State;
  ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::SetColliderBody");
  const std::uint32_t target = body ? body.index : k_NoSlot;
  // A bad handle throws here, before the collider has been detached from anything.
  if (body) state.Body(body, "PhysicsWorld::SetColliderBody");
  if (target == slot.body) return;

  // Must be read while slot.body still names the old body, since the stored frame is relative to
  // it.
  const btTransform world = state.FrameWorld(slot);
  state.RemoveColliderFromBullet(collider.index);
  const std::uint32_t previous = slot.body;
  slot.body = target;
  slot.presence = 0;  // with a different body its pairs are different pairs
  if (previous != k_NoSlot) {
    std::erase(state.bodies[previous].colliders, collider.index);
    // Only a body that isn't kinematic is rebuilt, as its compound may still contain this
    // collider's shape.
    if (!state.bodies[previous].isKinematic) state.RebuildBody(previous);
    state.UpdateCentredSpheres(previous);
  }
  // The saved world pose is expressed against the new body. Without rotations, a frame of x = 2 on
  // a body at x = 3 is world x = 5, which becomes x = 4 on a body at x = 1.
  slot.frame = target == k_NoSlot ? world : state.BodyPose(state.bodies[target]).inverse() * world;
  if (target != k_NoSlot) state.bodies[target].colliders.push_back(collider.index);
  state.RefreshCollider(collider.index);
}

int PhysicsWorld::GetColliderLayer(ColliderId collider) const {
  return m_State->Collider(collider, "PhysicsWorld::GetColliderLayer").layer;
}

void PhysicsWorld::SetColliderLayer(ColliderId collider, int layer) {
  WorldState& state = *m_State;
  ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::SetColliderLayer");
  CheckLayer(layer, "PhysicsWorld::SetColliderLayer");
  if (slot.layer == layer) return;
  slot.layer = layer;
  // Broadphase pairs were filtered with the old layer: re-insert the proxy so they are found anew.
  if (slot.placement == Placement::Standalone) {
    state.world.refreshBroadphaseProxy(slot.object.get());
  } else if (slot.placement == Placement::CompoundChild) {
    BodySlot& body = state.bodies[slot.body];
    // Rebuilt from zero because another child may still use the old layer. With children on layers
    // 3 and 5, moving the first to layer 4 gives bits 4 and 5, or 0x30. The layer check above
    // keeps the shift below 32.
    body.compoundLayers = 0;
    for (const std::uint32_t child : body.compoundChildren) body.compoundLayers |= LayerBits{1} << state.colliders[child].layer;
    state.world.refreshBroadphaseProxy(body.rigidBody.get());
  }
}

bool PhysicsWorld::IsColliderTrigger(ColliderId collider) const {
  return m_State->Collider(collider, "PhysicsWorld::IsColliderTrigger").isTrigger;
}

void PhysicsWorld::SetColliderTrigger(ColliderId collider, bool isTrigger) {
  WorldState& state = *m_State;
  ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::SetColliderTrigger");
  if (slot.isTrigger == isTrigger) return;
  slot.isTrigger = isTrigger;
  slot.presence = 0;  // trigger pairs and collision pairs are different pairs
  // Flipping the flag can change the placement: on a dynamic body a solid collider belongs to the
  // compound while a trigger stands alone. It is therefore taken out and placed again, not
  // patched.
  state.RemoveColliderFromBullet(collider.index);
  state.RefreshCollider(collider.index);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId collider) const {
  return m_State->Collider(collider, "PhysicsWorld::IsColliderEnabled").enabled;
}

void PhysicsWorld::SetColliderEnabled(ColliderId collider, bool enabled) {
  WorldState& state = *m_State;
  ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::SetColliderEnabled");
  if (slot.enabled == enabled) return;
  slot.enabled = enabled;
  slot.presence = 0;  // leaving ends its pairs silently; coming back starts new ones
  state.RemoveColliderFromBullet(collider.index);
  state.RefreshCollider(collider.index);
}

host::Collider* PhysicsWorld::GetColliderOwner(ColliderId collider) const {
  return m_State->Collider(collider, "PhysicsWorld::GetColliderOwner").owner;
}

Bounds PhysicsWorld::GetColliderBounds(ColliderId collider) const {
  const WorldState& state = *m_State;
  const ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::GetColliderBounds");
  // Uses the scaled shape and current pose, so a disabled collider still has bounds and no Bullet
  // margin is included.
  return ShapeBounds(slot.scaled, ToPose(state.FrameWorld(slot)));
}

glm::vec3 PhysicsWorld::ClosestPoint(ColliderId collider, const glm::vec3& point) const {
  const WorldState& state = *m_State;
  const ColliderSlot& slot = state.Collider(collider, "PhysicsWorld::ClosestPoint");
  return ShapeClosestPoint(slot.scaled, ToPose(state.FrameWorld(slot)), point);
}

}  // namespace host::physics
