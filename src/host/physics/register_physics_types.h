#pragma once
// Registers the physics types that scene data can name (BoxCollider, SphereCollider, CapsuleCollider,
// Rigidbody, PhysicsSettings) and applies the layer names of the layer data asset.

namespace host {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace host
