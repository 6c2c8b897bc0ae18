#pragma once
// The built-in meshes, generated in code. Their sizes follow the usual engine primitives, so scene data
// scales them the way a level designer expects:
//   Box      1 × 1 × 1, centred.
//   Sphere   diameter 1, centred.
//   Capsule  height 2 along Y, diameter 1, centred.
//   Cylinder height 2 along Y, diameter 1, centred.
//   Cone     height 1 along Y (apex up), base diameter 1, centred.
//   Plane    10 × 10 on XZ, facing +Y.
//   Quad     1 × 1 on XY, facing -Z.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/render_frame.h"

namespace client {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

// Lower details have fewer segments around curved meshes, for instances that cover few pixels.
enum class MeshDetail : std::uint8_t { High, Low, Tiny, Count };

MeshData BuildMesh(MeshKind kind, MeshDetail detail = MeshDetail::High);

}  // namespace client
