#pragma once
// A fresh engine per test with the physics types registered, helpers that place colliders and bodies,
// and a behaviour that writes down every contact callback its entity receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/entity.h"
#include "host/physics/box_collider.h"
#include "host/physics/capsule_collider.h"
#include "host/physics/collision.h"
#include "host/physics/physics.h"
#include "host/physics/physics_system.h"
#include "host/physics/register_physics_types.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace physics_testing {

// "enter Other", "exit Other", "hit Other" for each callback, in order.
class ContactJournal : public host::Behaviour {
 public:
  void OnTriggerEnter(host::Collider& other) override { events.push_back("enter " + other.entity().name()); }
  void OnTriggerExit(host::Collider& other) override { events.push_back("exit " + other.entity().name()); }
  void OnCollisionEnter(const host::Collision& collision) override {
    events.push_back("hit " + collision.collider->entity().name());
    collisions.push_back(collision);
  }

  std::vector<std::string> events;
  std::vector<host::Collision> collisions;
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public testing_support::EngineTest {
 protected:
  static constexpr float k_Step = 0.02f;  // one frame is one fixed step

  PhysicsTest() { host::RegisterPhysicsTypes(host::TypeRegistry::Global()); }

  void FixedSteps(int steps = 1) { engine->StepFrames(steps, k_Step); }
  // A fresh engine, for each case of a table.
  void RestartEngine() {
    engine.reset();
    engine = std::make_unique<host::Engine>();
  }

  host::Entity& Place(const std::string& name, const glm::vec3& position, int layer = 0) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(position);
    entity.set_layer(layer);
    return entity;
  }
  host::SphereCollider& AddSphere(host::Entity& entity, float radius, bool isTrigger = false) {
    auto& sphere = entity.AddComponent<host::SphereCollider>();
    sphere.set_radius(radius);
    sphere.set_isTrigger(isTrigger);
    return sphere;
  }
  host::Rigidbody* AddBody(host::Entity& entity, Body body, bool useGravity = false) {
    if (body == Body::None) return nullptr;
    auto& rigidbody = entity.AddComponent<host::Rigidbody>();
    rigidbody.set_isKinematic(body == Body::Kinematic);
    rigidbody.set_useGravity(useGravity);
    return &rigidbody;
  }
  ContactJournal& Journal(host::Entity& entity) { return entity.AddComponent<ContactJournal>(); }

  // A sphere with a journal, optionally a body.
  ContactJournal& Ball(const std::string& name, const glm::vec3& position, float radius, bool isTrigger, Body body,
                       int layer = 0) {
    host::Entity& entity = Place(name, position, layer);
    AddBody(entity, body);
    AddSphere(entity, radius, isTrigger);
    return Journal(entity);
  }
};

}  // namespace physics_testing
