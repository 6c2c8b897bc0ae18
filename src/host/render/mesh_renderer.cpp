/*
 * Gives a built-in mesh its world bounding box, computed from the mesh's fixed local size and the
 * entity's transform, and enters the renderer in a render world or removes it again.
 */
#include "host/render/mesh_renderer.h"

#include <glm/common.hpp>

#include "host/content/type_registry.h"
#include "host/core/transform.h"
#include "host/render/render_world.h"

namespace host {

glm::vec3 BuiltinMeshSize(BuiltinMesh mesh) {
  switch (mesh) {
    case BuiltinMesh::Box: return {1.0f, 1.0f, 1.0f};
    case BuiltinMesh::Sphere: return {1.0f, 1.0f, 1.0f};
    case BuiltinMesh::Capsule: return {1.0f, 2.0f, 1.0f};
    case BuiltinMesh::Cylinder: return {1.0f, 2.0f, 1.0f};
    case BuiltinMesh::Cone: return {1.0f, 1.0f, 1.0f};
    case BuiltinMesh::Plane: return {10.0f, 0.0f, 10.0f};
    case BuiltinMesh::Quad: return {1.0f, 1.0f, 0.0f};
  }
  // Reached only by a value outside the enum, which is then measured as a unit box.
  return {1.0f, 1.0f, 1.0f};
}

Bounds MeshRenderer::bounds() const {
  // The world box around the transformed local box: centre moves, extents take |M| (abs of the
  // rotation-scale part), which is exact for boxes and tight enough for the rest.
  const glm::mat4& m = transform().localToWorldMatrix();
  const glm::vec3 half = BuiltinMeshSize(mesh) * 0.5f;
  Bounds result;
  // Column 3 is the translation, which is the box's centre because the meshes are centred on the
  // entity.
  result.center = glm::vec3(m[3]);
  // A unit box turned 45 degrees about y has x and z extents of 0.5 * 0.707 + 0.5 * 0.707, about
  // 0.707; without abs the two terms could cancel.
  for (int axis = 0; axis < 3; ++axis)
    result.extents += glm::abs(glm::vec3(m[axis])) * half[axis];
  return result;
}

void MeshRenderer::AddTo(RenderWorld& world) { world.Add(*this); }
void MeshRenderer::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

void MeshRenderer::Register(TypeRegistry& registry) {
  registry.Enum<BuiltinMesh>("BuiltinMesh", {{"Box", BuiltinMesh::Box},
                                             {"Sphere", BuiltinMesh::Sphere},
                                             {"Capsule", BuiltinMesh::Capsule},
                                             {"Cylinder", BuiltinMesh::Cylinder},
                                             {"Cone", BuiltinMesh::Cone},
                                             {"Plane", BuiltinMesh::Plane},
                                             {"Quad", BuiltinMesh::Quad}});
  registry.Type<MeshRenderer>("MeshRenderer").Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

}  // namespace host
