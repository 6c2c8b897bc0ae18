#pragma once
// PhysicsSystem: the engine system that runs the physics world of one engine. Colliders and rigid
// bodies register with it when enabled; each fixed step (after the behaviours' FixedUpdate) it
//   1. takes the poses, scales and layers that game code changed since the last step,
//   2. steps the world (dynamic bodies move; touching pairs are compared with the last step's),
//   3. writes the dynamic bodies' poses back to their transforms,
//   4. calls the contact hooks: OnTriggerEnter/OnTriggerExit(Collider& other) for pairs where either
//      collider is a trigger, OnCollisionEnter(const Collision&) for pairs of non-triggers (at least
//      one with a body). Each reaches the enabled behaviours of the collider's entity and, when
//      different, of the entity holding the collider's rigid body — first for one collider of the
//      pair, then for the other. A collider that a callback disables or destroys gets no further
//      callbacks in that step; the other collider of a collision still hears of it when only
//      disabled (a projectile returned to its pool on impact still hits its target). Exceptions
//      from a hook are logged and the step goes on.
// The layer collision matrix starts from the layer data asset (physics_settings.h) when it exists.

#include <memory>
#include <vector>

#include "host/core/engine_system.h"
#include "host/core/object.h"
#include "host/physics/collision.h"
#include "host/physics/world/contact_events.h"
#include "host/physics/world/physics_world.h"

namespace host {

class Behaviour;
class Collider;
class Engine;
class Entity;
class Rigidbody;

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The physics of an engine (created on first use) and of the current engine (throws
  // InvalidOperationError when there is none).
  static PhysicsSystem& Of(Engine& engine);
  static PhysicsSystem& Current();

  physics::PhysicsWorld& world() { return m_World; }
  const physics::PhysicsWorld& world() const { return m_World; }

  void FixedStep(float fixedDeltaTime) override;

  // Counters for the inspector and tests.
  int colliderCount() const { return static_cast<int>(m_Colliders.size()); }
  int bodyCount() const { return static_cast<int>(m_Bodies.size()); }

  // Registration, called by Collider and Rigidbody as they enter and leave the world. Leaving (being
  // disabled) switches the component's world slot off and keeps it for its next Add, which only
  // brings it up to date; Release, when the component is destroyed, gives the slot back.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Release(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Release(Rigidbody& body);
  // Re-finds the body of every active collider under `root` (a body came or went there).
  void ReattachColliders(Entity& root);
  // Re-reads a collider's shape, trigger flag or body.
  void Refresh(Collider& collider);
  // Takes a rigid body's pose from its transform now (its entity was moved through the Rigidbody).
  void TakePose(Rigidbody& body);
  // The nearest active and enabled body on the collider's entity or up its hierarchy.
  static Rigidbody* FindBody(const Collider& collider);

 private:
  void LoadSettings();
  void SyncFromTransforms();
  void SyncCollider(Collider& collider);
  void WriteBackBodies();
  void Dispatch();
  void DispatchTrigger(const physics::ColliderPair& pair, bool enter);
  void DispatchCollision(const physics::CollisionEnter& enter);
  void FillCollision(Collider& self, Collider& other, const physics::CollisionEnter& enter, bool selfIsA);
  void GatherReceivers(const Collider& collider);
  // Calls the gathered receivers while both colliders are in the world (triggers)...
  template <typename Call>
  void CallReceivers(const char* hook, physics::ColliderId self, physics::ColliderId other, const Call& call);
  // ...or while this one is in the world and the other still exists (collisions).
  template <typename Call>
  void CallReceivers(const char* hook, physics::ColliderId self, ObjectHandle other, const Call& call);
  template <typename T>
  static void SwapRemove(std::vector<T*>& list, T& item);
  Collider* ColliderOf(physics::ColliderId id) const;

  physics::PhysicsWorld m_World;
  physics::ContactEvents m_Events;
  std::vector<Collider*> m_Colliders;  // in the world
  std::vector<Rigidbody*> m_Bodies;
  std::vector<Collider*> m_ParkedColliders;  // disabled, keeping their world slots
  std::vector<Rigidbody*> m_ParkedBodies;
  struct Receiver {
    Behaviour* behaviour;
    ObjectHandle handle;  // a callback may destroy a later receiver
  };
  std::vector<Receiver> m_Receivers;  // scratch of Dispatch
  std::vector<Collider*> m_Scratch;   // scratch of ReattachColliders
  Collision m_Collision;                // reused for every collision callback
  bool m_SettingsLoaded = false;
};

}  // namespace host
