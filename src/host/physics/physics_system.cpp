/*
 * Keeps Collider and Rigidbody components matched with their slots in one physics world. A
 * component holding a slot has m_Owner set; while it is active, m_System is set too and it sits in
 * the active list instead of the parked one. Add creates or revives a slot, Remove parks it, and
 * Release gives it back. Each fixed step pushes changed transforms into the world, steps it,
 * writes the moved bodies back and then calls the contact hooks. Transform versions saved at each
 * sync tell game code's moves from the system's own.
 */
#include "host/physics/physics_system.h"

#include <filesystem>

#include "host/content/content_store.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/core/log.h"
#include "host/core/prefetch.h"
#include "host/physics/collider.h"
#include "host/physics/physics_settings.h"
#include "host/physics/rigidbody.h"

namespace host {
namespace {

// Scale is left out because the world takes it with the collider's shape, not with a pose.
physics::Pose WorldPose(const Transform& transform) { return {transform.position(), transform.rotation()}; }

}  // namespace

// Removes in constant time by moving the last entry into the gap, so list order is not kept:
// taking B out of [A, B, C, D] leaves [A, D, C] with D's index now 1. A list that does not hold
// the item at its index is left alone, which lets Release try the active and the parked list in
// turn.
template <typename T>
void PhysicsSystem::SwapRemove(std::vector<T*>& list, T& item) {
  const int index = item.m_SystemIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[index] != &item) return;
  list[index] = list.back();
  list[index]->m_SystemIndex = index;
  list.pop_back();
  // Must come last: when the item is itself the last entry, the line that renumbers the moved
  // entry has just written the item's own index.
  item.m_SystemIndex = -1;
}

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
  // Components outliving the system (never in a normal teardown) must not call back into it.
  for (auto* list : {&m_Colliders, &m_ParkedColliders}) {
    // Parked components already have a null m_System but still point here through m_Owner, which a
    // later Add or Release would follow, so both lists are walked.
    for (Collider* collider : *list) collider->m_System = collider->m_Owner = nullptr;
  }
  for (auto* list : {&m_Bodies, &m_ParkedBodies}) {
    for (Rigidbody* body : *list) body->m_System = body->m_Owner = nullptr;
  }
}

// Loads the settings on the first call, so gravity and ignored layers from the asset are applied
// before the caller gets the system.
PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  PhysicsSystem& system = engine.GetOrAddSystem<PhysicsSystem>();
  if (!system.m_SettingsLoaded) system.LoadSettings();
  return system;
}

PhysicsSystem& PhysicsSystem::Current() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) throw InvalidOperationError("Physics: no engine is running");
  return Of(*engine);
}

void PhysicsSystem::LoadSettings() {
  // Set before loading, so a faulty asset is reported once instead of on each call to Of, and a
  // call to Of made during the load does not start another.
  m_SettingsLoaded = true;
  std::error_code error;
  // With an error_code, exists() returns false on a file system error instead of throwing, so an
  // asset that can't be looked up counts as absent and the world keeps its defaults.
  if (!std::filesystem::exists(Content::Resolve(PhysicsSettings::k_AssetPath), error)) return;
  try {
    engine().GetOrAddSystem<ContentStore>().LoadAsset<PhysicsSettings>(PhysicsSettings::k_AssetPath).ApplyTo(m_World);
  } catch (const std::exception& problem) {
    Log::Error("Physics settings not applied: {}", problem.what());
  }
}

// ----- Registration

Rigidbody* PhysicsSystem::FindBody(const Collider& collider) {
  // Starts at the collider's own entity and climbs, so the nearest body wins. A disabled body has
  // no m_System and is passed over, which lets a collider fall through to a body farther up.
  for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
    for (const auto& component : t->entity().components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body != nullptr && body->m_System != nullptr) return body;
    }
  }
  return nullptr;
}

void PhysicsSystem::Add(Collider& collider) {
  if (collider.m_System != nullptr) return;
  // Ids belong to one world, so a slot held in another system is given back there before this one
  // makes its own.
  if (collider.m_Owner != nullptr && collider.m_Owner != this) collider.m_Owner->Release(collider);
  const Transform& t = collider.transform();
  Rigidbody* body = FindBody(collider);
  // The collider's place is measured from the body's pose, so a moved body is brought up to date
  // first. If the body went from x 0 to x 5 and the collider is at x 6, a stale pose would give an
  // offset of 6 instead of 1.
  if (body != nullptr && body->transform().worldVersion() != body->m_SyncedVersion) TakePose(*body);
  const physics::Pose pose = WorldPose(t);
  const glm::vec3 scale = t.lossyScale();
  const int layer = collider.entity().layer();
  const physics::BodyId bodyId = body != nullptr ? body->m_Id : physics::BodyId{};
  if (collider.m_Owner == this && m_World.IsValid(collider.m_Id)) {
    // Back from being disabled: the slot is brought up to date while still off, then switched on.
    SwapRemove(m_ParkedColliders, collider);
    const physics::ColliderId id = collider.m_Id;
    // The body is settled before the pose is set below, since that pose is turned into a place on
    // the body.
    if (m_World.GetColliderBody(id) != bodyId) m_World.SetColliderBody(id, bodyId);
    m_World.SetColliderLayer(id, layer);
    m_World.SetColliderTrigger(id, collider.m_IsTrigger);
    m_World.SetColliderShape(id, collider.shape(), scale);
    m_World.SetColliderPose(id, pose);
    m_World.SetColliderEnabled(id, true);
  } else {
    collider.m_Id = m_World.AddCollider({.shape = collider.shape(),
                                         .pose = pose,
                                         .scale = scale,
                                         .body = bodyId,
                                         .layer = layer,
                                         .isTrigger = collider.m_IsTrigger,
                                         .owner = &collider});
    collider.m_Owner = this;
  }
  collider.m_System = this;
  collider.m_SystemIndex = static_cast<int>(m_Colliders.size());
  m_Colliders.push_back(&collider);
  collider.m_Body = body;
  collider.m_SyncedParent = t.parent();
  collider.m_SyncedVersion = t.worldVersion();
  collider.m_SyncedScale = scale;
  collider.m_SyncedLayer = layer;
  // SyncCollider fills this in when it first sees a new world version on a collider that sits
  // below its body.
  collider.m_SyncedOnBody = 0;
}

void PhysicsSystem::Remove(Collider& collider) {
  if (collider.m_System != this) return;
  if (m_World.IsValid(collider.m_Id)) {
    m_World.SetColliderEnabled(collider.m_Id, false);
    // The slot and its id outlive the disabling, so ignored pairs would otherwise still apply when
    // the collider comes back.
    m_World.ForgetIgnoredCollisions(collider.m_Id);
  }
  SwapRemove(m_Colliders, collider);
  collider.m_SystemIndex = static_cast<int>(m_ParkedColliders.size());
  m_ParkedColliders.push_back(&collider);
  collider.m_System = nullptr;
  collider.m_Body.Reset();
}

// Works from either state: the collider is in at most one of the two lists, and SwapRemove does
// nothing on the other.
void PhysicsSystem::Release(Collider& collider) {
  if (collider.m_Owner != this) return;
  SwapRemove(m_Colliders, collider);
  SwapRemove(m_ParkedColliders, collider);
  if (m_World.IsValid(collider.m_Id)) m_World.RemoveCollider(collider.m_Id);
  collider.m_System = collider.m_Owner = nullptr;
  collider.m_Id = {};
  collider.m_Body.Reset();
}

void PhysicsSystem::Add(Rigidbody& body) {
  if (body.m_System != nullptr) return;
  if (body.m_Owner != nullptr && body.m_Owner != this) body.m_Owner->Release(body);
  const Transform& t = body.transform();
  if (body.m_Owner == this && m_World.IsValid(body.m_Id)) {
    // Back from being disabled: settings changed meanwhile are applied while the body is still off.
    SwapRemove(m_ParkedBodies, body);
    const physics::BodyId id = body.m_Id;
    m_World.SetBodyKinematic(id, body.m_IsKinematic);
    m_World.SetBodyMass(id, body.m_Mass);
    m_World.SetBodyUseGravity(id, body.m_UseGravity);
    m_World.SetBodyFreezeRotation(id, body.m_FreezeRotation);
    m_World.SetBodyPose(id, WorldPose(t));
    // Remove and Release store the velocities in the component, so a body that was disabled while
    // moving carries on at its old speed unless game code changed the value meanwhile.
    m_World.SetBodyVelocity(id, body.m_Velocity);
    m_World.SetBodyAngularVelocity(id, body.m_AngularVelocity);
    m_World.SetBodyEnabled(id, true);
  } else {
    body.m_Id = m_World.AddBody({.pose = WorldPose(t),
                                 .mass = body.m_Mass,
                                 .velocity = body.m_Velocity,
                                 .isKinematic = body.m_IsKinematic,
                                 .useGravity = body.m_UseGravity,
                                 .freezeRotation = body.m_FreezeRotation,
                                 .userData = &body});
    // The description above carries no angular velocity, so it is set separately.
    m_World.SetBodyAngularVelocity(body.m_Id, body.m_AngularVelocity);
    body.m_Owner = this;
  }
  body.m_System = this;
  body.m_SystemIndex = static_cast<int>(m_Bodies.size());
  m_Bodies.push_back(&body);
  body.m_SyncedVersion = t.worldVersion();
  // Comes after m_System is set, because FindBody passes over bodies without one. Colliders
  // enabled earlier may be static or attached to a body farther up, and now move to this one.
  ReattachColliders(body.entity());
}

void PhysicsSystem::Remove(Rigidbody& body) {
  if (body.m_System != this) return;
  if (m_World.IsValid(body.m_Id)) {
    body.m_Velocity = m_World.GetBodyVelocity(body.m_Id);
    body.m_AngularVelocity = m_World.GetBodyAngularVelocity(body.m_Id);
    m_World.SetBodyEnabled(body.m_Id, false);  // its colliders leave the world with it...
  }
  SwapRemove(m_Bodies, body);
  body.m_SystemIndex = static_cast<int>(m_ParkedBodies.size());
  m_ParkedBodies.push_back(&body);
  body.m_System = nullptr;
  // m_System is already null here, so FindBody skips this body and finds the next one up, or none.
  // When the body is no longer alive this is skipped, and SyncCollider finds the new body at the
  // next step.
  if (body.IsAlive()) ReattachColliders(body.entity());  // ...and the active ones come back on another
}

void PhysicsSystem::Release(Rigidbody& body) {
  if (body.m_Owner != this) return;
  // Read before the fields are cleared. For a parked body the component's velocities are the
  // current ones, as Remove saved them and game code may have set them since, so they must not be
  // overwritten from the world.
  const bool wasInWorld = body.m_System == this;
  SwapRemove(m_Bodies, body);
  SwapRemove(m_ParkedBodies, body);
  if (m_World.IsValid(body.m_Id)) {
    if (wasInWorld) {
      body.m_Velocity = m_World.GetBodyVelocity(body.m_Id);
      body.m_AngularVelocity = m_World.GetBodyAngularVelocity(body.m_Id);
    }
    m_World.RemoveBody(body.m_Id);  // its colliders stay behind as static ones
  }
  body.m_System = body.m_Owner = nullptr;
  body.m_Id = {};
  if (body.IsAlive()) ReattachColliders(body.entity());
}

void PhysicsSystem::ReattachColliders(Entity& root) {
  m_Scratch.clear();
  root.GetComponentsInChildren(m_Scratch);
  for (Collider* collider : m_Scratch) {
    // A collider of an entity going inactive is about to be disabled itself: it needs no new body.
    if (collider->m_System != this || !collider->entity().activeInHierarchy()) continue;
    Rigidbody* body = FindBody(*collider);
    // Comparing the component's body is not enough: a body that gave up its slot and registered
    // again may have another id, so the world's link is checked as well.
    if (body == collider->m_Body.Get() && (body == nullptr || m_World.GetColliderBody(collider->m_Id) == body->m_Id)) {
      continue;
    }
    if (body != nullptr && body->transform().worldVersion() != body->m_SyncedVersion) TakePose(*body);
    m_World.SetColliderBody(collider->m_Id, body != nullptr ? body->m_Id : physics::BodyId{});
    collider->m_Body = body;
  }
}

// Does nothing for a disabled collider, since Add reads the shape and trigger flag afresh. The
// scale is the last synced one; a newer scale is picked up by SyncCollider.
void PhysicsSystem::Refresh(Collider& collider) {
  if (collider.m_System != this) return;
  m_World.SetColliderTrigger(collider.m_Id, collider.m_IsTrigger);
  m_World.SetColliderShape(collider.m_Id, collider.shape(), collider.m_SyncedScale);
}

void PhysicsSystem::TakePose(Rigidbody& body) {
  if (body.m_System != this) return;
  const Transform& t = body.transform();
  m_World.SetBodyPose(body.m_Id, WorldPose(t));
  // Recording the version keeps the next sync from sending the same pose again.
  body.m_SyncedVersion = t.worldVersion();
}

// ----- The step

void PhysicsSystem::FixedStep(float fixedDeltaTime) {
  SyncFromTransforms();
  m_World.Step(fixedDeltaTime, m_Events);
  // Poses are written back before the hooks run, so callbacks read the transforms of this step.
  // What they move shows up as a new version and is taken at the next step.
  WriteBackBodies();
  Dispatch();
}

void PhysicsSystem::SyncFromTransforms() {
  // The components, their entities and transforms are scattered over the heap: each loop asks for
  // the memory of the ones a few entries on while it works on this one.
  constexpr std::size_t ahead = 8;
  // Bodies first: a collider's place on its body is measured from the body's pose.
  for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
    // The fetch runs in two stages because reaching a transform means reading the component first.
    // At i = 10 it asks for component 18 and for the transform of entry 14, whose component was
    // asked for at i = 6.
    if (i + ahead < m_Bodies.size()) Prefetch(&m_Bodies[i + ahead]->m_SyncedVersion);
    if (i + ahead / 2 < m_Bodies.size()) Prefetch(&m_Bodies[i + ahead / 2]->transform().localPosition());
    Rigidbody* body = m_Bodies[i];
    if (body->transform().worldVersion() != body->m_SyncedVersion) TakePose(*body);
  }
  for (std::size_t i = 0; i < m_Colliders.size(); ++i) {
    if (i + ahead < m_Colliders.size()) PrefetchRange(m_Colliders[i + ahead], sizeof(Collider));
    if (i + ahead / 2 < m_Colliders.size()) {
      const Collider& next = *m_Colliders[i + ahead / 2];
      Prefetch(&next.transform().localPosition());
      Prefetch(&next.entity());
    }
    SyncCollider(*m_Colliders[i]);
  }
}

void PhysicsSystem::SyncCollider(Collider& collider) {
  const Transform& t = collider.transform();
  Rigidbody* body = collider.m_Body.Get();
  // Three cases need a new search: the parent changed, the body is no longer active in this
  // system, or the body was destroyed, which leaves a handle that is assigned but yields null.
  if (t.parent() != collider.m_SyncedParent || (body != nullptr && body->m_System != this) ||
      (body == nullptr && collider.m_Body.IsAssigned())) {
    // Reparented, or its body left: find the body again.
    collider.m_SyncedParent = t.parent();
    Rigidbody* found = FindBody(collider);
    // If the body was destroyed and none replaces it, both are null and nothing is written:
    // removing the body already left the collider static in the world.
    if (found != body || (found != nullptr && m_World.GetColliderBody(collider.m_Id) != found->m_Id)) {
      m_World.SetColliderBody(collider.m_Id, found != nullptr ? found->m_Id : physics::BodyId{});
    }
    collider.m_Body = found;
    body = found;
    collider.m_SyncedVersion = 0;  // take the pose again below
    collider.m_SyncedOnBody = 0;
  }
  const int layer = collider.entity().layer();
  // Checked ahead of the version test, which returns early when the transform has not changed.
  if (layer != collider.m_SyncedLayer) {
    m_World.SetColliderLayer(collider.m_Id, layer);
    collider.m_SyncedLayer = layer;
  }
  const std::uint64_t version = t.worldVersion();
  if (version == collider.m_SyncedVersion) return;
  collider.m_SyncedVersion = version;
  if (body != nullptr && &body->entity() != &collider.entity()) {
    // Below its body and not moved on it: the world carried it along with the body, so only a
    // change of the body's own scale is left to take.
    const std::uint64_t onBody = t.versionBelow(body->transform());
    const glm::vec3 bodyScale = body->transform().lossyScale();
    // When a body goes from x 0 to x 5, a child collider gets a new world version, but its version
    // below the body and the body's scale stay the same, so the work ends here.
    if (onBody == collider.m_SyncedOnBody && bodyScale == collider.m_SyncedBodyScale) return;
    collider.m_SyncedOnBody = onBody;
    collider.m_SyncedBodyScale = bodyScale;
  }
  const glm::vec3 scale = t.lossyScale();
  // Done before the return for a collider on its body's own entity: the body supplies that
  // collider's pose, but a new scale still changes its shape.
  if (scale != collider.m_SyncedScale) {
    collider.m_SyncedScale = scale;
    m_World.SetColliderShape(collider.m_Id, collider.shape(), scale);
  }
  // A collider on its body's own entity moves with the body.
  if (body != nullptr && &body->entity() == &collider.entity()) return;
  m_World.SetColliderPose(collider.m_Id, WorldPose(t));
}

void PhysicsSystem::WriteBackBodies() {
  for (Rigidbody* body : m_Bodies) {
    // A kinematic body follows its transform, which SyncFromTransforms has already read, so there
    // is nothing to write back.
    if (body->m_IsKinematic) continue;
    const physics::Pose pose = m_World.GetBodyPose(body->m_Id);
    Transform& t = body->transform();
    // With rotation frozen only the position is written, leaving the transform's rotation as game
    // code set it.
    if (body->m_FreezeRotation) {
      t.set_position(pose.position);
    } else {
      t.SetPositionAndRotation(pose.position, pose.rotation);
    }
    // Without this the next sync would take the system's own write for a move by game code and set
    // the body's pose again.
    body->m_SyncedVersion = t.worldVersion();
  }
}

// ----- Callbacks

Collider* PhysicsSystem::ColliderOf(physics::ColliderId id) const {
  return m_World.IsValid(id) ? m_World.GetColliderOwner(id) : nullptr;
}

void PhysicsSystem::Dispatch() {
  // Callbacks may add, remove or move colliders: every call looks both colliders up again by handle.
  for (const physics::ColliderPair& pair : m_Events.triggerExits) DispatchTrigger(pair, false);
  // Exits go out before enters, so a behaviour counting what is inside it goes 1, 0, 1 when one
  // collider leaves and another arrives in the same step, not 1, 2, 1.
  for (const physics::ColliderPair& pair : m_Events.triggerEnters) DispatchTrigger(pair, true);
  for (const physics::CollisionEnter& enter : m_Events.collisionEnters) DispatchCollision(enter);
}

// Copies the receivers before any hook runs, since a hook may add or remove components while the
// entity's list is being walked. The list is shared, so it must be used up by CallReceivers before
// the next gather.
void PhysicsSystem::GatherReceivers(const Collider& collider) {
  m_Receivers.clear();
  const auto gather = [&](const Entity& entity) {
    for (const auto& component : entity.components()) {
      if (Behaviour* behaviour = AsBehaviour(component.get())) {
        m_Receivers.push_back({behaviour, behaviour->handle()});
      }
    }
  };
  gather(collider.entity());
  const Rigidbody* body = collider.m_Body.Get();
  // A body on the collider's own entity was covered by the first gather; a second one would call
  // its behaviours twice.
  if (body != nullptr && &body->entity() != &collider.entity()) gather(body->entity());
}

template <typename Call>
void PhysicsSystem::CallReceivers(const char* hook, physics::ColliderId self, physics::ColliderId other,
                                  const Call& call) {
  for (const Receiver& receiver : m_Receivers) {
    // Tested before each receiver because the previous hook may have changed either collider. An
    // invalid id ends the whole round, while a dead or disabled receiver is merely skipped.
    if (!m_World.IsValid(self) || !m_World.IsValid(other)) return;
    // The handle is tested first, as the pointer must not be followed once the behaviour is
    // destroyed.
    if (!Object::IsLive(receiver.handle) || !receiver.behaviour->isActiveAndEnabled()) continue;
    Behaviour& behaviour = *receiver.behaviour;
    DispatchGuarded(&behaviour, hook, [&] { call(behaviour); });
  }
}

template <typename Call>
void PhysicsSystem::CallReceivers(const char* hook, physics::ColliderId self, ObjectHandle other, const Call& call) {
  for (const Receiver& receiver : m_Receivers) {
    // Here the other collider is known by object handle, not by world id, so it has to exist but
    // its world slot is not consulted.
    if (!m_World.IsValid(self) || !Object::IsLive(other)) return;
    if (!Object::IsLive(receiver.handle) || !receiver.behaviour->isActiveAndEnabled()) continue;
    Behaviour& behaviour = *receiver.behaviour;
    DispatchGuarded(&behaviour, hook, [&] { call(behaviour); });
  }
}

void PhysicsSystem::DispatchTrigger(const physics::ColliderPair& pair, bool enter) {
  const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
  // Side 0 tells a about b, side 1 tells b about a.
  for (int side = 0; side < 2; ++side) {
    // Looked up again for each side: the first side's callbacks may remove either collider.
    const physics::ColliderId selfId = side == 0 ? pair.a : pair.b;
    const physics::ColliderId otherId = side == 0 ? pair.b : pair.a;
    Collider* self = ColliderOf(selfId);
    Collider* other = ColliderOf(otherId);
    if (self == nullptr || other == nullptr) return;
    GatherReceivers(*self);
    if (enter) {
      // Capturing the raw pointer works because CallReceivers checks otherId again right before
      // each call.
      CallReceivers(hook, selfId, otherId, [other](Behaviour& b) { b.OnTriggerEnter(*other); });
    } else {
      CallReceivers(hook, selfId, otherId, [other](Behaviour& b) { b.OnTriggerExit(*other); });
    }
  }
}

void PhysicsSystem::DispatchCollision(const physics::CollisionEnter& enter) {
  // Both colliders are looked up once, before either side hears of the contact: a collision is an
  // event of the pair, so when the first side's callbacks take their own collider out of the world
  // (a projectile going back to its pool on impact) the other side still gets it. A side that has
  // itself left the world, or whose other collider was destroyed, hears nothing.
  Collider* const colliders[2] = {ColliderOf(enter.a), ColliderOf(enter.b)};
  if (colliders[0] == nullptr || colliders[1] == nullptr) return;
  // Taken before any hook runs, so later checks can tell whether a collider was destroyed without
  // touching its pointer.
  const ObjectHandle handles[2] = {colliders[0]->handle(), colliders[1]->handle()};
  const physics::ColliderId ids[2] = {enter.a, enter.b};
  for (int side = 0; side < 2; ++side) {
    const int otherSide = 1 - side;
    // A destroyed collider ends the event for both sides, whereas the mismatch test below skips
    // one side and lets the other have its turn.
    if (!Object::IsLive(handles[side]) || !Object::IsLive(handles[otherSide])) return;
    if (ColliderOf(ids[side]) != colliders[side]) continue;
    Collider& self = *colliders[side];
    // Filled anew for each side, because both share m_Collision. Hooks receive a reference to it,
    // so its contents last only until the next fill.
    FillCollision(self, *colliders[otherSide], enter, side == 0);
    GatherReceivers(self);
    CallReceivers("OnCollisionEnter", ids[side], handles[otherSide], [this](Behaviour& b) { b.OnCollisionEnter(m_Collision); });
  }
}

void PhysicsSystem::FillCollision(Collider& self, Collider& other, const physics::CollisionEnter& enter, bool selfIsA) {
  Rigidbody* otherBody = other.m_Body.Get();
  m_Collision.collider = &other;
  m_Collision.rigidbody = otherBody;
  // The world reports the velocity as seen from a, so b gets it negated: (0, -3, 0) for a becomes
  // (0, 3, 0) for b.
  m_Collision.relativeVelocity = selfIsA ? enter.relativeVelocity : -enter.relativeVelocity;
  m_Collision.contacts.clear();
  for (std::uint32_t i = 0; i < enter.contactCount; ++i) {
    // The contacts of all pairs share one array and each event names its own run: firstContact 4
    // with contactCount 2 reads entries 4 and 5.
    const physics::ContactPoint& contact = m_Events.contacts[enter.firstContact + i];
    // The world's normals point from b toward a; a collision's point from the other toward this one.
    m_Collision.contacts.push_back(
        {contact.point, selfIsA ? contact.normal : -contact.normal, contact.separation, &self, &other});
  }
}

}  // namespace host
