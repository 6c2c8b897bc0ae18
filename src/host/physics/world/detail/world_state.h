#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// stepSimulation with no substeps takes exactly one step of dt (detection, islands, solver,
// integration, then the tick callback); updateAabbs skips sleeping objects unless told to refresh all,
// and static objects sleep (ISLAND_SLEEPING) as addRigidBody makes them; addRigidBody overwrites a
// body's gravity; the user indices and shape user pointers are left to their owner.
//
// Private to the physics world: the Bullet objects behind a PhysicsWorld and the slots its handles
// point at. Includes Bullet; never include it from a public header.
//
// How colliders map onto Bullet:
// - a static collider, a collider of a kinematic body and a trigger of a dynamic body are each one
//   btCollisionObject of their own ("standalone"); the world places it at body pose × offset;
// - the non-trigger colliders of a dynamic body are the children of that body's btCompoundShape, and
//   the body is one btRigidBody.
// Every Bullet object's user index is a slot index and its user index 2 says which kind of slot
// (k_ColliderObject or k_BodyObject); every btCollisionShape we make carries its collider's slot index
// and this WorldState as user index and user pointer, so compound children can be told apart.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "host/physics/world/collider_shape.h"
#include "host/physics/world/contact_events.h"
#include "host/physics/world/layer_collision_matrix.h"
#include "host/physics/world/world_defs.h"
#include "host/physics/world/detail/body_compound.h"
#include "host/physics/world/detail/collision_filter.h"
#include "host/physics/world/detail/contact_tracker.h"
#include "host/physics/world/detail/layered_broadphase.h"
#include "host/physics/world/detail/primitive_contacts.h"
#include "host/physics/world/detail/swept_contacts.h"

namespace host::physics {

inline constexpr std::uint32_t k_NoSlot = 0xFFFFFFFFu;
inline constexpr int k_ColliderObject = 1;
inline constexpr int k_BodyObject = 2;

enum class Placement : std::uint8_t {
  Absent,         // not in the Bullet world (disabled, or its body is)
  Standalone,     // its own btCollisionObject
  CompoundChild,  // a child of its dynamic body's compound shape
};

struct ColliderSlot {
  std::uint32_t generation = 0;
  bool alive = false;

  ColliderShape shape;
  glm::vec3 scale{1.0f};
  ScaledShape scaled;
  btVector3 centre{0, 0, 0};  // the scaled shape's centre in the collider frame
  std::unique_ptr<btConvexInternalShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // created on first standalone use, kept for reuse

  // The collider frame relative to its body's frame, or the world pose of the frame when static. The
  // shape sits at frame × translation(scaled centre).
  btTransform frame = btTransform::getIdentity();
  std::uint32_t body = k_NoSlot;
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  host::Collider* owner = nullptr;

  Placement placement = Placement::Absent;
  int compoundChild = -1;
  // Changes every time the collider enters the world, 0 while absent: a touching pair remembers the
  // presences it was found with, so pairs of a collider that left (and maybe came back) are dropped.
  std::uint32_t presence = 0;
  std::uint32_t ignoredPairs = 0;  // how many IgnoreCollision entries name this collider
};

struct BodySlot {
  std::uint32_t generation = 0;
  bool alive = false;

  btTransform pose = btTransform::getIdentity();  // kinematic bodies; dynamic ones read rigidBody
  glm::vec3 velocity{0.0f};                       // kinematic bodies only: stored, never integrated
  glm::vec3 angularVelocity{0.0f};
  glm::vec3 stepStartVelocity{0.0f};  // dynamic bodies: the velocity the current step began with
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = true;
  bool enabled = true;
  void* userData = nullptr;

  std::vector<std::uint32_t> colliders;  // every collider attached, enabled or not
  // Dynamic bodies only
  std::unique_ptr<BodyCompound> compound;
  std::unique_ptr<btRigidBody> rigidBody;
  std::vector<std::uint32_t> compoundChildren;  // child index → collider slot
  std::vector<std::uint32_t> followers;         // standalone triggers carried along
  LayerBits compoundLayers = 0;                 // layers of the compound's children
  float thickness = 0.0f;                       // smallest child half-extent: the tunnelling scale
  // Every collider in the world is a sphere centred on the body: turning it changes no extent. Kept
  // by UpdateCentredSpheres whenever a collider of the body changes.
  bool onlyCentredSpheres = false;
  bool inWorld = false;
};

class WorldState {
 public:
  explicit WorldState(const WorldDef& def);
  ~WorldState();

  // Handles
  ColliderSlot& Collider(ColliderId id, const char* operation);
  const ColliderSlot& Collider(ColliderId id, const char* operation) const;
  BodySlot& Body(BodyId id, const char* operation);
  const BodySlot& Body(BodyId id, const char* operation) const;
  ColliderId ColliderHandle(std::uint32_t slot) const { return {slot, colliders[slot].generation}; }
  BodyId BodyHandle(std::uint32_t slot) const { return {slot, bodies[slot].generation}; }

  // Structure. Every change of what a collider is goes through Rebuild*, which takes the affected
  // objects out of Bullet and puts them back as they should now be.
  void RebuildBody(std::uint32_t body);
  void RebuildStaticCollider(std::uint32_t collider);
  // Puts one collider back into Bullet as its flags now say (its body is rebuilt when it is dynamic).
  void RefreshCollider(std::uint32_t collider);
  void RemoveBodyFromBullet(std::uint32_t body);
  void RemoveColliderFromBullet(std::uint32_t collider);
  void InsertStandalone(std::uint32_t collider);
  // After its frame or body moved; `refreshBox` false when its extent cannot have changed.
  void PlaceStandalone(std::uint32_t collider, bool refreshBox = true);
  void PlaceFollowers(BodySlot& body);
  void ForgetIgnoredPairs(std::uint32_t collider);
  // Drops cached contacts of an object after a teleport or a rule change; Bullet finds them anew at
  // the next detection.
  void DropContacts(btCollisionObject* object);

  // How fast the collider moved as the step began (0 when static).
  glm::vec3 StepStartVelocity(const ColliderSlot& collider) const;

  // Works out BodySlot::onlyCentredSpheres again.
  void UpdateCentredSpheres(std::uint32_t body);

  // Poses
  btTransform BodyPose(const BodySlot& body) const;
  btTransform FrameWorld(const ColliderSlot& collider) const;  // world pose of the collider's frame
  btTransform ShapeOffset(const ColliderSlot& collider) const;
  btTransform ShapeWorld(const ColliderSlot& collider) const { return FrameWorld(collider) * ShapeOffset(collider); }

  // Rules (see collision_filter.h)
  std::uint32_t ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool CollidersMayTouch(std::uint32_t a, std::uint32_t b) const;
  bool ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const;
  bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
  bool IsIgnored(std::uint32_t a, std::uint32_t b) const;
  LayerBits ObjectLayers(const btCollisionObject* object) const;
  std::uint32_t ObjectBody(const btCollisionObject* object) const;
  bool QueryAccepts(std::uint32_t collider, LayerBits mask, TriggerQuery triggers) const;

  WorldDef def;
  LayerCollisionMatrix layers;
  std::vector<ColliderSlot> colliders;
  std::vector<BodySlot> bodies;
  std::vector<std::uint32_t> freeColliders;
  std::vector<std::uint32_t> freeBodies;
  std::vector<std::uint32_t> dynamicBodies;  // slots of dynamic bodies in the world
  std::unordered_set<std::uint64_t> ignoredPairs;
  std::uint32_t nextPresence = 1;
  int liveColliders = 0;
  int liveBodies = 0;

  PrimitiveContacts primitives;  // filled by the dispatcher during detection

  // Bullet, in construction order
  btDefaultCollisionConfiguration configuration;
  FilteringDispatcher dispatcher;
  LayeredBroadphase broadphase;
  BroadphaseFilter broadphaseFilter;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  SweptContacts sweeps;
  ContactTracker tracker;
  mutable std::vector<RaycastHit> queryHits;  // scratch of RaycastAll
};

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Pose& pose) { return btTransform(ToBt(pose.rotation), ToBt(pose.position)); }
inline Pose ToPose(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

}  // namespace host::physics
