#pragma once
// MeshRenderer: draws one of the built-in meshes with the renderer's material. The meshes follow the
// usual engine primitives (the client builds them; sizes in the entity's local space):
//   Box 1 × 1 × 1; Sphere diameter 1; Capsule and Cylinder height 2 along y, diameter 1;
//   Cone height 1 along y (apex up), base diameter 1; Plane 10 × 10 on xz facing +y;
//   Quad 1 × 1 on xy facing −z. All are centred on the entity.
// The client draws every mesh of one kind in one instanced call.

#include <cstdint>

#include "host/render/renderer.h"

namespace host {

// Same order as the client's mesh kinds.
enum class BuiltinMesh : std::uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// Local bounds of a built-in mesh (centred).
glm::vec3 BuiltinMeshSize(BuiltinMesh mesh);

class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;

  BuiltinMesh mesh = BuiltinMesh::Box;

  static void Register(TypeRegistry& registry);

 protected:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;
};

}  // namespace host
