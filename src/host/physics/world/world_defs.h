#pragma once
// Definition structs for what a PhysicsWorld creates, filled with designated initialisers:
//   world.AddBody({.mass = 4.0f, .isKinematic = true});
//   world.AddCollider({.shape = SphereShape{.radius = 0.5f}, .pose = pose, .body = body, .isTrigger = true});

#include <glm/vec3.hpp>

#include "host/physics/world/collider_shape.h"
#include "host/physics/world/physics_types.h"

namespace host::physics {

struct WorldDef {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  // Whether queries report triggers unless they say otherwise.
  bool queriesHitTriggers = true;
};

// A rigid body is the frame its colliders move with.
// - Dynamic (the default): the world moves it by its velocity and gravity and it responds to contacts
//   with non-trigger colliders. Its mass must be positive (smaller values become 1e-7 kg).
// - Kinematic: only the caller moves it (SetBodyPose); it pushes dynamic bodies but nothing pushes it.
// Rotation stays as the caller sets it unless freezeRotation is false.
struct BodyDef {
  Pose pose;
  float mass = 1.0f;  // kg
  glm::vec3 velocity{0.0f};
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = true;
  bool enabled = true;
  void* userData = nullptr;  // the caller's own object; the world never reads it
};

// A collider without a body is static. `pose` is the world pose of the collider's frame (the frame
// the shape's centre is given in) and `scale` that frame's world scale.
struct ColliderDef {
  ColliderShape shape = BoxShape{};
  Pose pose;
  glm::vec3 scale{1.0f};
  BodyId body;
  int layer = 0;  // 0..31
  bool isTrigger = false;
  bool enabled = true;
  host::Collider* owner = nullptr;  // the component behind it, handed back in query hits; the world never reads it
};

}  // namespace host::physics
