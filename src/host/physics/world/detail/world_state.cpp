// Bullet 3.24 internals relied on: as listed at the top of world_state.h.
#include "host/physics/world/detail/world_state.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "host/core/errors.h"
#include "host/physics/world/detail/bullet_memory.h"
#include "host/physics/world/shape_geometry.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {
namespace {

// Bullet treats a mass of 0 as static, so RebuildBody raises smaller masses to this floor: a body
// set to mass 0 is built with 1e-7 and still moves.
constexpr float k_MinimumMass = 1e-7f;
// Bullet scales angular velocity by (1 - damping)^dt each step, so a freely spinning body loses
// about 5% of its spin per second. Only the construction info carries it, so a rebuilt body keeps
// what it was created with.
constexpr btScalar k_AngularDamping = btScalar(0.05);

// Bullet's tick callback, after it moved the bodies: fast bodies are swept (and stopped where they
// would have passed through something solid), then their boxes are brought to where they now are and
// the triggers they carry are placed. Bullet refreshes boxes only as its next step begins, and queries
// made before then must find every body where it is.
void AfterIntegrate(btDynamicsWorld* world, btScalar) {
  // The constructor registers the WorldState as the world's user info, which makes this cast
  // valid.
  auto& state = *static_cast<WorldState*>(world->getWorldUserInfo());
  state.sweeps.Sweep(state);
  for (const std::uint32_t body : state.dynamicBodies) {
    BodySlot& slot = state.bodies[body];
    state.world.updateSingleAabb(slot.rigidBody.get());
    state.PlaceFollowers(slot);
  }
}

// `what` is used twice, in the message and as the error's argument name.
[[noreturn]] void ThrowStale(const char* operation, const char* what) {
  throw ArgumentError(std::string(operation) + ": the " + what + " handle is null or was removed", what);
}

}  // namespace

// The header declares the configuration, dispatcher, broadphase and solver before the world, so
// they are built before it and outlive it; the world only keeps pointers to them.
WorldState::WorldState(const WorldDef& worldDef)
    : def(worldDef),
      dispatcher(&configuration, *this, primitives),
      broadphase(*this),
      broadphaseFilter(*this),
      world(&dispatcher, &broadphase, &solver, &configuration) {
  InstallBulletMemory();
  InstallCompoundChildFilter();
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&broadphaseFilter);
  world.setGravity(ToBt(def.gravity));
  // The final false asks for the callback after the step rather than before it; AfterIntegrate
  // needs the bodies already moved.
  world.setInternalTickCallback(&AfterIntegrate, this, false);
  // Only awake objects get new boxes in Bullet's detection: static colliders sleep (Bullet's own rule
  // for static objects) and the world refreshes a box whenever it places an object.
  world.setForceUpdateAllAabbs(false);
  // Bullet's continuous mode grows a moving body's box over its last motion; the world sweeps fast
  // bodies itself (swept_contacts.h), so a box around where the body is serves.
  world.getDispatchInfo().m_useContinuous = false;
}

WorldState::~WorldState() {
  // Removing an object shrinks the array, so walking from the end keeps every remaining index
  // valid. All objects leave the world here because their slots, which own them, are cleared next.
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
  // Bodies go before colliders, because their compounds point at shapes that the collider slots
  // own.
  bodies.clear();
  colliders.clear();
}

// ----- Handles

ColliderSlot& WorldState::Collider(ColliderId id, const char* operation) {
  return const_cast<ColliderSlot&>(std::as_const(*this).Collider(id, operation));
}

const ColliderSlot& WorldState::Collider(ColliderId id, const char* operation) const {
  // The index is checked before it is used on the vector. The generation check then rejects a
  // handle to an earlier occupant: a handle with generation 2 fails once its slot holds generation
  // 3.
  if (!id || id.index >= colliders.size()) ThrowStale(operation, "collider");
  const ColliderSlot& slot = colliders[id.index];
  if (!slot.alive || slot.generation != id.generation) ThrowStale(operation, "collider");
  return slot;
}

BodySlot& WorldState::Body(BodyId id, const char* operation) {
  return const_cast<BodySlot&>(std::as_const(*this).Body(id, operation));
}

const BodySlot& WorldState::Body(BodyId id, const char* operation) const {
  if (!id || id.index >= bodies.size()) ThrowStale(operation, "body");
  const BodySlot& slot = bodies[id.index];
  if (!slot.alive || slot.generation != id.generation) ThrowStale(operation, "body");
  return slot;
}

// ----- Poses

btTransform WorldState::BodyPose(const BodySlot& body) const {
  // While a rigid body exists Bullet owns the pose, and slot.pose may be out of date. Without one
  // (kinematic, or not built yet) slot.pose is the truth.
  return body.rigidBody != nullptr ? body.rigidBody->getWorldTransform() : body.pose;
}

btTransform WorldState::FrameWorld(const ColliderSlot& collider) const {
  if (collider.body == k_NoSlot) return collider.frame;
  // The frame is relative to the body, so the body's pose goes on the left: an unrotated body at
  // (10, 0, 0) with a frame at (0, 1, 0) gives (10, 1, 0).
  return BodyPose(bodies[collider.body]) * collider.frame;
}

glm::vec3 WorldState::StepStartVelocity(const ColliderSlot& collider) const {
  if (collider.body == k_NoSlot) return glm::vec3(0.0f);
  const BodySlot& body = bodies[collider.body];
  // By the time contacts are examined the solver may have changed a dynamic body's velocity, hence
  // the value saved before the step. A kinematic body's stored velocity is untouched by the
  // solver.
  return body.rigidBody != nullptr ? body.stepStartVelocity : body.velocity;
}

btTransform WorldState::ShapeOffset(const ColliderSlot& collider) const {
  return btTransform(btMatrix3x3::getIdentity(), collider.centre);
}

// ----- Structure

void WorldState::RemoveColliderFromBullet(std::uint32_t collider) {
  ColliderSlot& slot = colliders[collider];
  // Only a standalone collider has a Bullet object to remove. A compound child leaves Bullet when
  // RebuildBody replaces the compound, so for it only the bookkeeping is reset here.
  if (slot.placement == Placement::Standalone) {
    world.removeCollisionObject(slot.object.get());
    primitives.Forget(collider);
  }
  // Presence is left alone on purpose: a rebuild removes and reinserts colliders, and touching
  // pairs should survive that. Callers set it to 0 when the collider really stays out.
  slot.placement = Placement::Absent;
  slot.compoundChild = -1;
}

void WorldState::InsertStandalone(std::uint32_t collider) {
  ColliderSlot& slot = colliders[collider];
  if (slot.object == nullptr) {
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setUserIndex(static_cast<int>(collider));
    slot.object->setUserIndex2(k_ColliderObject);
  }
  btCollisionObject& object = *slot.object;
  // The object is reused across insertions, so its shape, flags and pose are all set again each
  // time rather than only on creation.
  object.setCollisionShape(slot.btShape.get());
  int flags = slot.body == k_NoSlot ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (slot.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // A static collider sleeps, as Bullet keeps its static objects; one that moves with a body stays awake.
  object.forceActivationState(slot.body == k_NoSlot ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  // The pose must be set before the object is added, since Bullet computes its first broadphase
  // box from it.
  object.setWorldTransform(ShapeWorld(slot));
  primitives.Place(collider, object);
  // Bullet's own group and mask let everything through; layers are not encoded in them but come
  // from the slots, through ObjectLayers.
  world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  slot.placement = Placement::Standalone;
  // A collider that was only rebuilt keeps its number, say 7. One that was disabled has 0 and gets
  // a fresh number, so pairs remembered with 7 no longer match.
  if (slot.presence == 0) slot.presence = nextPresence++;
}

void WorldState::PlaceStandalone(std::uint32_t collider, bool refreshBox) {
  ColliderSlot& slot = colliders[collider];
  // Compound children move with their rigid body and absent colliders have no place in the world,
  // so both are skipped.
  if (slot.placement != Placement::Standalone) return;
  slot.object->setWorldTransform(ShapeWorld(slot));
  primitives.Place(collider, *slot.object);
  if (refreshBox) world.updateSingleAabb(slot.object.get());
}

void WorldState::UpdateCentredSpheres(std::uint32_t body) {
  BodySlot& slot = bodies[body];
  // Starts true and is cleared by the first exception, so a body with no collider in the world
  // counts as centred. It reads placements, so call it after colliders are inserted or removed.
  slot.onlyCentredSpheres = true;
  for (const std::uint32_t collider : slot.colliders) {
    const ColliderSlot& child = colliders[collider];
    if (child.placement == Placement::Absent) continue;
    const auto* sphere = std::get_if<ScaledSphere>(&child.scaled);
    // The sphere's centre is taken into the body's frame: an unrotated frame at (0, 1, 0) with a
    // sphere centre of (0, -1, 0) lands on the origin and still qualifies.
    if (sphere == nullptr || !(child.frame * ToBt(sphere->center)).fuzzyZero()) slot.onlyCentredSpheres = false;
  }
}

void WorldState::PlaceFollowers(BodySlot& body) {
  for (const std::uint32_t follower : body.followers) PlaceStandalone(follower);
}

void WorldState::RebuildStaticCollider(std::uint32_t collider) {
  RemoveColliderFromBullet(collider);
  if (colliders[collider].enabled) {
    InsertStandalone(collider);
  } else {
    colliders[collider].presence = 0;
  }
}

void WorldState::RefreshCollider(std::uint32_t collider) {
  ColliderSlot& slot = colliders[collider];
  if (slot.body == k_NoSlot) {
    RebuildStaticCollider(collider);
    return;
  }
  const BodySlot& body = bodies[slot.body];
  // A dynamic body's compound, inertia, thickness and layer bits all depend on its colliders, so
  // one changed collider means rebuilding the whole body. A kinematic body's colliders are
  // separate objects and can be replaced singly.
  if (!body.isKinematic) {
    RebuildBody(slot.body);
    return;
  }
  RemoveColliderFromBullet(collider);
  if (body.enabled && slot.enabled) {
    InsertStandalone(collider);
  } else {
    slot.presence = 0;
  }
  UpdateCentredSpheres(slot.body);
}

void WorldState::RemoveBodyFromBullet(std::uint32_t body) {
  BodySlot& slot = bodies[body];
  // The rigid body leaves the world but is not destroyed, so it keeps its pose and velocities for
  // a later reinsertion. Erasing shifts dynamicBodies, so this must not run inside a loop over
  // that list.
  if (slot.rigidBody != nullptr && slot.inWorld) {
    world.removeRigidBody(slot.rigidBody.get());
    std::erase(dynamicBodies, body);
  }
  slot.inWorld = false;
  for (const std::uint32_t collider : slot.colliders) RemoveColliderFromBullet(collider);
}

void WorldState::RebuildBody(std::uint32_t body) {
  RemoveBodyFromBullet(body);
  BodySlot& slot = bodies[body];
  for (const std::uint32_t collider : slot.colliders) {
    // Only colliders that will stay out lose their presence; the others keep it through the
    // rebuild.
    if (!slot.enabled || !colliders[collider].enabled) colliders[collider].presence = 0;
  }
  if (!slot.enabled) {
    UpdateCentredSpheres(body);
    return;
  }

  if (slot.isKinematic) {
    // The rigid body points at the compound, so it is destroyed first. From here BodyPose reads
    // slot.pose, which must therefore already hold the current pose when a dynamic body turns
    // kinematic.
    slot.rigidBody.reset();
    slot.compound.reset();
    slot.compoundChildren.clear();
    slot.followers.clear();
    for (const std::uint32_t collider : slot.colliders) {
      if (colliders[collider].enabled) InsertStandalone(collider);
    }
    UpdateCentredSpheres(body);
    return;
  }

  // Built beside the old compound, which the existing rigid body still points at until
  // setCollisionShape below.
  auto compound = std::make_unique<BodyCompound>(static_cast<int>(slot.colliders.size()));
  slot.compoundChildren.clear();
  slot.followers.clear();
  slot.compoundLayers = 0;
  // Stays infinite when no collider is enabled. Triggers count too, as they are swept as well: a
  // solid of 0.5 with a trigger of 0.1 gives 0.1.
  float thickness = std::numeric_limits<float>::infinity();
  for (const std::uint32_t collider : slot.colliders) {
    ColliderSlot& child = colliders[collider];
    if (!child.enabled) continue;
    thickness = std::min(thickness, ShapeThickness(child.scaled));
    if (child.isTrigger) {
      slot.followers.push_back(collider);
      continue;
    }
    // Read before the child is added, so it is the index the child is about to get.
    // compoundChildren grows in step with it, which lets ColliderOf turn a Bullet child index back
    // into a slot.
    child.compoundChild = compound->getNumChildShapes();
    compound->addChildShape(child.frame * ShapeOffset(child), child.btShape.get());
    child.placement = Placement::CompoundChild;
    if (child.presence == 0) child.presence = nextPresence++;
    slot.compoundChildren.push_back(collider);
    // Children on layers 0 and 3 give 0b1001; ObjectLayers reports this union for the whole body.
    slot.compoundLayers |= LayerBits{1} << child.layer;
  }
  slot.thickness = thickness;
  compound->RefreshSphereBound();

  const btScalar mass = std::max(slot.mass, k_MinimumMass);
  // Zero inertia makes Bullet use zero inverse inertia, so torques cannot turn the body. That
  // holds for frozen rotation and for a body without solid colliders.
  btVector3 inertia(0, 0, 0);
  if (!slot.freezeRotation && compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
  // A new rigid body starts from the pose and velocities in the slot. An existing one keeps its
  // own motion and only gets the new shape and mass.
  if (slot.rigidBody == nullptr) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = slot.pose;
    info.m_angularDamping = k_AngularDamping;
    slot.rigidBody = std::make_unique<btRigidBody>(info);
    slot.rigidBody->setLinearVelocity(ToBt(slot.velocity));
    slot.rigidBody->setAngularVelocity(ToBt(slot.angularVelocity));
    slot.rigidBody->setUserIndex(static_cast<int>(body));
    slot.rigidBody->setUserIndex2(k_BodyObject);
  } else {
    slot.rigidBody->setCollisionShape(compound.get());
    slot.rigidBody->setMassProps(mass, inertia);
  }
  slot.compound = std::move(compound);  // the old compound goes only once nothing points at it

  btRigidBody& rigidBody = *slot.rigidBody;
  rigidBody.setAngularFactor(slot.freezeRotation ? 0 : 1);
  // The mass properties change only the local inertia; this brings the world-space tensor in line
  // with it.
  rigidBody.updateInertiaTensor();
  rigidBody.setActivationState(DISABLE_DEACTIVATION);
  int flags = rigidBody.getFlags() & ~(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  if (!slot.useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  // Bullet's solver works out the gyroscopic term of every body that has the flag (the default); a
  // body that may not turn keeps no angular velocity for it to act on.
  if (!slot.freezeRotation) flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  rigidBody.setFlags(flags);
  world.addRigidBody(&rigidBody, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Must follow addRigidBody, which can overwrite gravity, and the mass update, since Bullet
  // stores gravity as a force for the current mass. The explicit zero clears what a body had
  // before useGravity was switched off.
  rigidBody.setGravity(slot.useGravity ? world.getGravity() : btVector3(0, 0, 0));
  dynamicBodies.push_back(body);
  slot.inWorld = true;
  // Followers are placed from the rigid body's pose, so it must exist by now.
  for (const std::uint32_t follower : slot.followers) InsertStandalone(follower);
  UpdateCentredSpheres(body);
}

void WorldState::ForgetIgnoredPairs(std::uint32_t collider) {
  if (colliders[collider].ignoredPairs == 0) return;
  std::erase_if(ignoredPairs, [&](std::uint64_t key) {
    // PairKey puts the smaller slot in the upper 32 bits: slots 7 and 3 give (3 << 32) | 7, so low
    // is 3 and high is 7.
    const auto low = static_cast<std::uint32_t>(key >> 32);
    const auto high = static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
    if (low != collider && high != collider) return false;
    // The other collider's count must drop with each entry, or IsIgnored would lose its early exit
    // for it.
    --colliders[low == collider ? high : low].ignoredPairs;
    return true;
  });
  colliders[collider].ignoredPairs = 0;
}

void WorldState::DropContacts(btCollisionObject* object) {
  // An object outside the world has no broadphase handle, and so no pairs to clear.
  if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), &dispatcher);
  }
}

// ----- Rules

std::uint32_t WorldState::ColliderOf(const btCollisionObject* object, int childIndex) const {
  const int index = object->getUserIndex();
  if (object->getUserIndex2() == k_ColliderObject) return static_cast<std::uint32_t>(index);
  if (object->getUserIndex2() != k_BodyObject) return k_NoSlot;
  const auto& children = bodies[static_cast<std::size_t>(index)].compoundChildren;
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()) return children[childIndex];
  // Without a usable child index the answer is certain only when there is a single child;
  // otherwise the caller gets k_NoSlot.
  return children.size() == 1 ? children.front() : k_NoSlot;
}

std::uint32_t WorldState::ObjectBody(const btCollisionObject* object) const {
  const auto index = static_cast<std::uint32_t>(object->getUserIndex());
  if (object->getUserIndex2() == k_ColliderObject) return colliders[index].body;
  if (object->getUserIndex2() == k_BodyObject) return index;
  return k_NoSlot;
}

LayerBits WorldState::ObjectLayers(const btCollisionObject* object) const {
  const auto index = static_cast<std::uint32_t>(object->getUserIndex());
  if (object->getUserIndex2() == k_ColliderObject) return LayerBits{1} << colliders[index].layer;
  if (object->getUserIndex2() == k_BodyObject) return bodies[index].compoundLayers;
  return k_AllLayers;
}

bool WorldState::IsIgnored(std::uint32_t a, std::uint32_t b) const {
  if (ignoredPairs.empty()) return false;
  // An ignored pair raises the count of both colliders, so a zero on either side rules it out
  // without a hash lookup.
  if (colliders[a].ignoredPairs == 0 || colliders[b].ignoredPairs == 0) return false;
  return ignoredPairs.contains(PairKey(a, b));
}

bool WorldState::CollidersMayTouch(std::uint32_t a, std::uint32_t b) const {
  const ColliderSlot& first = colliders[a];
  const ColliderSlot& second = colliders[b];
  if (first.body == second.body) return false;  // two static colliders, or one body's own
  if (((layers.MaskOf(first.layer) >> second.layer) & 1u) == 0) return false;
  return !IsIgnored(a, b);
}

bool WorldState::ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const {
  const std::uint32_t bodyA = ObjectBody(a);
  // Static colliders all report k_NoSlot as their body, so two of them compare equal and never
  // pair.
  if (bodyA == ObjectBody(b)) return false;
  // This is a coarse test on layer unions: a body with children on layers 1 and 2 passes if either
  // layer collides. ObjectsMayTouch then checks the individual colliders.
  return layers.AnyCollide(ObjectLayers(a), ObjectLayers(b));
}

bool WorldState::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
  if (!ObjectsMayPair(a, b)) return false;
  const bool compoundA = a->getUserIndex2() == k_BodyObject;
  const bool compoundB = b->getUserIndex2() == k_BodyObject;
  if (!compoundA && !compoundB) {
    if (a->getUserIndex2() != k_ColliderObject || b->getUserIndex2() != k_ColliderObject) return true;
    return !IsIgnored(static_cast<std::uint32_t>(a->getUserIndex()), static_cast<std::uint32_t>(b->getUserIndex()));
  }
  // With a compound, the objects touch when any pair of their colliders may.
  const auto collidersOf = [&](const btCollisionObject* object, std::uint32_t& single) -> const std::vector<std::uint32_t>* {
    if (object->getUserIndex2() == k_BodyObject) return &bodies[static_cast<std::size_t>(object->getUserIndex())].compoundChildren;
    single = static_cast<std::uint32_t>(object->getUserIndex());
    return nullptr;
  };
  std::uint32_t singleA = k_NoSlot;
  std::uint32_t singleB = k_NoSlot;
  const auto* listA = collidersOf(a, singleA);
  const auto* listB = collidersOf(b, singleB);
  // A lone collider is viewed as a span of one over the local variable, so both kinds share the
  // loop below. The spans must not outlive these locals.
  const std::span<const std::uint32_t> spanA = listA ? std::span<const std::uint32_t>(*listA) : std::span(&singleA, 1);
  const std::span<const std::uint32_t> spanB = listB ? std::span<const std::uint32_t>(*listB) : std::span(&singleB, 1);
  // Stops at the first pair that may touch; a compound without children has nothing to try and
  // yields false.
  for (const std::uint32_t x : spanA) {
    for (const std::uint32_t y : spanB) {
      if (CollidersMayTouch(x, y)) return true;
    }
  }
  return false;
}

bool WorldState::QueryAccepts(std::uint32_t collider, LayerBits mask, TriggerQuery triggers) const {
  const ColliderSlot& slot = colliders[collider];
  if (((mask >> slot.layer) & 1u) == 0) return false;
  if (!slot.isTrigger) return true;
  // Collide accepts triggers whatever the world's setting, UseWorldDefault follows
  // def.queriesHitTriggers, and any other value rejects them.
  return triggers == TriggerQuery::Collide || (triggers == TriggerQuery::UseWorldDefault && def.queriesHitTriggers);
}

}  // namespace host::physics
