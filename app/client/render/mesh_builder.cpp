/*
 * Generates the built-in primitives as indexed triangles with a normal at each vertex. BuildMesh
 * turns the detail level into a tessellation, runs one shape function and measures the bounds of
 * the result. Curved shapes describe their profile as rings, which AddLathe sweeps around the Y
 * axis; flat faces come from AddQuad and end caps from AddDisc. These three append to the mesh and
 * offset their indices by the vertices already in it, so a shape can combine them freely.
 */
#include "client/render/mesh_builder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace client {
namespace {

// AddHemisphereRings halves `rings` and divides by the result, so it should be even and at least
// 2.
struct Tessellation {
  int segments;  // around the Y axis
  int rings;     // pole to pole on a sphere
};

// The face points along cross(u, v), and the corners run counter-clockwise seen from that side: u
// = +X with v = +Y faces +Z. Parallel or zero edges have no normal to normalise.
void AddQuad(MeshData& mesh, glm::vec3 origin, glm::vec3 u, glm::vec3 v) {
  const glm::vec3 normal = glm::normalize(glm::cross(u, v));
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({origin, normal});
  mesh.vertices.push_back({origin + u, normal});
  mesh.vertices.push_back({origin + u + v, normal});
  mesh.vertices.push_back({origin + v, normal});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rings of a surface of revolution: each ring is (y, radius, normal's y and radial parts).
struct Ring {
  float y, radius, normalY, normalRadial;
};

void AddLathe(MeshData& mesh, const std::vector<Ring>& rings, Tessellation t) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Ring& ring : rings) {
    // The last vertex repeats the first one's position, so the indices need no wrap-around at the
    // seam. 32 segments make 33 vertices a ring.
    for (int s = 0; s <= t.segments; ++s) {
      const float angle = glm::two_pi<float>() * static_cast<float>(s) / t.segments;
      const float c = std::cos(angle), sn = std::sin(angle);
      mesh.vertices.push_back({{ring.radius * c, ring.y, ring.radius * sn},
                               glm::normalize(glm::vec3(ring.normalRadial * c, ring.normalY, ring.normalRadial * sn))});
    }
  }
  const auto stride = static_cast<std::uint32_t>(t.segments + 1);
  for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(t.segments); ++s) {
      // With base 0 and 8 segments the stride is 9, so r = 1, s = 2 gives a = 11, b = 20 and the
      // triangles (11, 20, 12) and (12, 20, 21).
      const std::uint32_t a = base + r * stride + s, b = a + stride;
      // Rings run bottom to top; this winding faces outward.
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

// A fan around a centre vertex. The rim gets vertices of its own because its normal differs from
// that of the side it closes.
void AddDisc(MeshData& mesh, float y, float radius, bool facingUp, Tessellation t) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
  mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
  for (int s = 0; s <= t.segments; ++s) {
    const float angle = glm::two_pi<float>() * static_cast<float>(s) / t.segments;
    mesh.vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)}, normal});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(t.segments); ++s) {
    const std::uint32_t a = centre + 1 + s;
    // Growing angles turn from +X towards +Z, which is clockwise seen from above, so the upward
    // face takes its rim vertices in reverse.
    if (facingUp)
      mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
    else
      mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
  }
}

// Half a sphere of the given radius centred at centreY; upper or lower cap.
void AddHemisphereRings(std::vector<Ring>& rings, float centreY, float radius, bool upper, Tessellation t) {
  const int half = t.rings / 2;
  for (int r = 0; r <= half; ++r) {
    const float t = static_cast<float>(r) / half;  // 0 = pole or equator, by direction
    // The upper cap runs from 0 to 90 degrees and the lower from -90 to 0, so both list their
    // rings bottom to top as AddLathe needs. Halfway, at t = 0.5, they stand at 45 and -45
    // degrees.
    const float polar = upper ? glm::half_pi<float>() * t : glm::half_pi<float>() * (t - 1.0f);
    const float ny = std::sin(polar), nr = std::cos(polar);
    rings.push_back({centreY + radius * ny, radius * nr, ny, nr});
  }
}

// Corners are not shared between faces: 24 vertices, so that each face keeps its flat normal.
MeshData Box() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});   // +Z
  AddQuad(mesh, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0});  // -Z
  AddQuad(mesh, {h, -h, h}, {0, 0, -1}, {0, 1, 0});   // +X
  AddQuad(mesh, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0});  // -X
  AddQuad(mesh, {-h, h, h}, {1, 0, 0}, {0, 0, -1});   // +Y
  AddQuad(mesh, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});  // -Y
  return mesh;
}

MeshData Sphere(Tessellation t) {
  MeshData mesh;
  std::vector<Ring> rings;
  for (int r = 0; r <= t.rings; ++r) {
    // Runs from -90 to 90 degrees; ring 4 of 16 lies at -45 degrees, y about -0.354.
    const float polar = glm::pi<float>() * (static_cast<float>(r) / t.rings - 0.5f);
    const float ny = std::sin(polar), nr = std::cos(polar);
    rings.push_back({0.5f * ny, 0.5f * nr, ny, nr});
  }
  AddLathe(mesh, rings, t);
  return mesh;
}

MeshData Capsule(Tessellation t) {
  MeshData mesh;
  std::vector<Ring> rings;
  // The lower cap ends at y = -0.5 and the upper one starts at y = 0.5, both at full radius, so
  // AddLathe joins them into the straight wall. Swapping the calls would break the bottom-to-top
  // order.
  AddHemisphereRings(rings, -0.5f, 0.5f, false, t);
  AddHemisphereRings(rings, 0.5f, 0.5f, true, t);
  AddLathe(mesh, rings, t);
  return mesh;
}

MeshData Cylinder(Tessellation t) {
  MeshData mesh;
  AddLathe(mesh, {{-1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}}, t);
  AddDisc(mesh, 1.0f, 0.5f, true, t);
  AddDisc(mesh, -1.0f, 0.5f, false, t);
  return mesh;
}

MeshData Cone(Tessellation t) {
  MeshData mesh;
  // The side normal leans up by the slope: radius 0.5 over height 1.
  const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
  // The normalised pair is about (0.894, 0.447). The apex is a full ring of radius 0, which lets
  // each segment keep its own normal there.
  AddLathe(mesh, {{-0.5f, 0.5f, n.y, n.x}, {0.5f, 0.0f, n.y, n.x}}, t);
  AddDisc(mesh, -0.5f, 0.5f, false, t);
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  // X crossed with -Z gives the +Y normal.
  AddQuad(mesh, {-5.0f, 0.0f, 5.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f});
  return mesh;
}

MeshData Quad() {
  MeshData mesh;
  // Starting at +X and running towards -X turns the normal to -Z.
  AddQuad(mesh, {0.5f, -0.5f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  return mesh;
}

}  // namespace

MeshData BuildMesh(MeshKind kind, MeshDetail detail) {
  const Tessellation t = detail == MeshDetail::High  ? Tessellation{32, 16}
                         : detail == MeshDetail::Low ? Tessellation{12, 8}
                                                     : Tessellation{8, 4};
  MeshData mesh;
  switch (kind) {
    case MeshKind::Box:
      mesh = Box();
      break;
    case MeshKind::Sphere:
      mesh = Sphere(t);
      break;
    case MeshKind::Capsule:
      mesh = Capsule(t);
      break;
    case MeshKind::Cylinder:
      mesh = Cylinder(t);
      break;
    case MeshKind::Cone:
      mesh = Cone(t);
      break;
    case MeshKind::Plane:
      mesh = Plane();
      break;
    case MeshKind::Quad:
      mesh = Quad();
      break;
    // Yields an empty mesh, whose bounds stay at zero.
    case MeshKind::Count:
      break;
  }
  if (!mesh.vertices.empty()) {
    // Seeding with a real vertex rather than zero keeps the box tight even if a mesh does not
    // contain the origin. Plane gives (-5, 0, -5) to (5, 0, 5).
    mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
      mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
      mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
  }
  return mesh;
}

}  // namespace client
