#pragma once
// PhysicsWorld: the host's physics on Bullet, knowing nothing of entities. It owns colliders (box,
// sphere, capsule) and rigid bodies created from definition structs, steps them, reports the touching
// pairs that began and ended in each step, and answers ray, sphere-cast and sphere-overlap queries.
//
// Rules a caller must know:
// - World space, metres, seconds, kilograms. Poses are world poses; a collider on a body keeps its
//   offset from the body, taken whenever its pose is set.
// - Step(dt) is Bullet's step: it finds the touching pairs where everything stands as the step begins
//   (poses set since the last step included), lets the solver respond to them, moves the dynamic
//   bodies (gravity, velocity), sweeps the fast ones, and compares the touching pairs with the
//   previous step's (see contact_events.h). A dynamic body's own motion is therefore seen touching at
//   the next step, unless it was fast enough to be swept, which reports the crossing in this one.
//   Poses set between steps (teleports, kinematic moves) are never swept: only the motion the world
//   itself integrates is checked for tunnelling.
// - Pairs where neither collider has a body never touch; colliders of one body never touch each
//   other; the layer matrix and ignored pairs filter everything else, queries included (queries use a
//   layer mask instead of the matrix).
// - Removing or disabling a collider removes its pairs without exit events. A removed body leaves its
//   colliders behind as static colliders where they are.
// - A stale or null handle passed to any operation throws host::ArgumentError; a layer outside
//   0..31 throws host::ArgumentOutOfRangeError. Nothing else throws.
// - Single-threaded: call everything from one thread.

#include <memory>
#include <optional>
#include <span>

#include "host/physics/world/contact_events.h"
#include "host/physics/world/world_defs.h"

namespace host::physics {

class WorldState;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldDef& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Simulation
  void Step(float dt, ContactEvents& events);
  glm::vec3 gravity() const;
  void set_gravity(const glm::vec3& gravity);
  bool queriesHitTriggers() const;
  void set_queriesHitTriggers(bool hit);

  // Bodies
  BodyId AddBody(const BodyDef& def);
  void RemoveBody(BodyId body);
  bool IsValid(BodyId body) const;
  Pose GetBodyPose(BodyId body) const;
  void SetBodyPose(BodyId body, const Pose& pose);  // a teleport: contacts restart from the new place
  glm::vec3 GetBodyVelocity(BodyId body) const;
  void SetBodyVelocity(BodyId body, const glm::vec3& velocity);
  glm::vec3 GetBodyAngularVelocity(BodyId body) const;  // radians per second
  void SetBodyAngularVelocity(BodyId body, const glm::vec3& velocity);
  float GetBodyMass(BodyId body) const;
  void SetBodyMass(BodyId body, float mass);
  bool IsBodyKinematic(BodyId body) const;
  void SetBodyKinematic(BodyId body, bool isKinematic);
  bool GetBodyUseGravity(BodyId body) const;
  void SetBodyUseGravity(BodyId body, bool useGravity);
  bool GetBodyFreezeRotation(BodyId body) const;
  void SetBodyFreezeRotation(BodyId body, bool freeze);
  bool IsBodyEnabled(BodyId body) const;
  void SetBodyEnabled(BodyId body, bool enabled);  // a disabled body's colliders leave the world too
  void* GetBodyUserData(BodyId body) const;

  // Colliders
  ColliderId AddCollider(const ColliderDef& def);
  void RemoveCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  void SetColliderShape(ColliderId collider, const ColliderShape& shape, const glm::vec3& scale);  // no-op when unchanged
  ScaledShape GetColliderShape(ColliderId collider) const;  // in world units
  Pose GetColliderPose(ColliderId collider) const;          // the collider frame's world pose
  void SetColliderPose(ColliderId collider, const Pose& pose);
  BodyId GetColliderBody(ColliderId collider) const;
  void SetColliderBody(ColliderId collider, BodyId body);  // keeps the collider where it is
  int GetColliderLayer(ColliderId collider) const;
  void SetColliderLayer(ColliderId collider, int layer);
  bool IsColliderTrigger(ColliderId collider) const;
  void SetColliderTrigger(ColliderId collider, bool isTrigger);
  bool IsColliderEnabled(ColliderId collider) const;
  void SetColliderEnabled(ColliderId collider, bool enabled);
  host::Collider* GetColliderOwner(ColliderId collider) const;
  Bounds GetColliderBounds(ColliderId collider) const;
  // The point of the collider nearest to `point` (`point` itself when inside).
  glm::vec3 ClosestPoint(ColliderId collider, const glm::vec3& point) const;

  // Collision rules
  bool GetLayerCollision(int a, int b) const;
  void SetLayerCollision(int a, int b, bool collides);
  void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
  bool IsCollisionIgnored(ColliderId a, ColliderId b) const;
  // Forgets every IgnoreCollision entry that names the collider.
  void ForgetIgnoredCollisions(ColliderId collider);

  // Queries. Colliders are reported when their layer is in `layerMask`; the query's trigger setting
  // decides whether triggers count. A ray starting inside a collider does not report that collider.
  // maxDistance may be infinite. A hit names the collider by its owner (ColliderDef::owner).
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerBits layerMask = k_AllLayers,
                                    TriggerQuery triggers = TriggerQuery::UseWorldDefault) const;
  // Every collider along the ray, nearest first, at most hits.size(); returns how many were written.
  int RaycastAll(const Ray& ray, float maxDistance, std::span<RaycastHit> hits, LayerBits layerMask = k_AllLayers,
                 TriggerQuery triggers = TriggerQuery::UseWorldDefault) const;
  // The first collider a sphere of `radius` meets when moved along the ray. Colliders the sphere
  // already overlaps at the start are not reported.
  std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                       LayerBits layerMask = k_AllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseWorldDefault) const;
  // Colliders overlapping or touching the sphere, at most colliders.size() (the rest are dropped, in
  // no particular order); returns how many were written.
  int OverlapSphere(const glm::vec3& center, float radius, std::span<ColliderId> colliders,
                    LayerBits layerMask = k_AllLayers, TriggerQuery triggers = TriggerQuery::UseWorldDefault) const;

  // Diagnostics
  int bodyCount() const;
  int colliderCount() const;

 private:
  std::unique_ptr<WorldState> m_State;
};

}  // namespace host::physics
