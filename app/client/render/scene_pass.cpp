/*
 * Draws one view of a frame into the bound target. Prepare sorts the view's items into per-mesh
 * instance lists, contact shadow records, particle records and ribbon vertices, which the Draw
 * functions then upload and draw. The order is shadow map, sky, opaque meshes, contact shadows,
 * see-through meshes, ribbons and particles; the later stages depend on the depth and stencil that
 * the opaque meshes leave. The prepared lists are members reused from view to view, so their
 * contents hold for the current view alone.
 */
#include "client/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "client/render/mesh_builder.h"
#include "client/render/shaders.h"

namespace client {
namespace {

// glm stores matrices by column as GL expects, so no transpose is asked for. The program must
// already be in use. A uniform the shader lacks gives location -1, which GL ignores.
void SetMatrix(GLuint program, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec3(GLuint program, const char* name, glm::vec3 v) {
  glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}
void SetFloat(GLuint program, const char* name, float v) { glUniform1f(glGetUniformLocation(program, name), v); }

// Records the attribute in the bound vertex array, together with the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound first. The offset counts bytes into that
// buffer. A divisor of 1 advances the attribute once per instance instead of once per vertex.
void FloatAttribute(GLuint index, GLint components, std::size_t stride, std::size_t offset, bool perInstance) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

// Two counter-clockwise triangles over -1..1, shared by the contact shadows and the particles as
// their per-vertex data.
constexpr glm::vec2 k_Corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};

}  // namespace

// Grows to the larger of the need and twice the old capacity: from 1000 bytes, a need of 1200
// allocates 2000 and a need of 5000 allocates 5000. Storage does not shrink, and the buffer stays
// bound. Growth discards the old contents, so pass the whole data set each time.
void ScenePass::StreamBuffer::Upload(const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Compiles the five programs and records the vertex layouts once, so drawing needs little more
// than binding a vertex array. A GL context must be current.
ScenePass::ScenePass()
    : m_SkyProgram(BuildProgram("sky", shaders::k_SkyVertex, shaders::k_SkyFragment)),
      m_MeshProgram(BuildProgram("mesh", shaders::k_MeshVertex, shaders::k_MeshFragment)),
      m_ShadowProgram(BuildProgram("contact shadow", shaders::k_ShadowVertex, shaders::k_ShadowFragment)),
      m_ParticleProgram(BuildProgram("particle", shaders::k_ParticleVertex, shaders::k_ParticleFragment)),
      m_RibbonProgram(BuildProgram("ribbon", shaders::k_RibbonVertex, shaders::k_RibbonFragment)),
      m_EmptyVertexArray(MakeVertexArray()),
      m_CornerBuffer(MakeBuffer()) {
  glBindBuffer(GL_ARRAY_BUFFER, m_CornerBuffer.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof k_Corners, k_Corners, GL_STATIC_DRAW);
  BuildMeshes();

  for (StreamBuffer* stream : {&m_Shadows, &m_Particles, &m_Ribbons}) {
    stream->vertexArray = MakeVertexArray();
    stream->buffer = MakeBuffer();
  }
  // Attribute 0 steps through the shared corners per vertex while 1 and 2 step per shadow. The
  // attribute numbers and component counts here must agree with the inputs of the shadow shader.
  glBindVertexArray(m_Shadows.vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, m_CornerBuffer.id());
  FloatAttribute(0, 2, sizeof(glm::vec2), 0, false);
  glBindBuffer(GL_ARRAY_BUFFER, m_Shadows.buffer.id());
  FloatAttribute(1, 4, sizeof(ShadowData), offsetof(ShadowData, placement), true);
  FloatAttribute(2, 4, sizeof(ShadowData), offsetof(ShadowData, axes), true);

  // Same scheme as the shadows. DrawParticles moves attributes 1 to 3 for its additive group and
  // puts them back to the offsets set here.
  glBindVertexArray(m_Particles.vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, m_CornerBuffer.id());
  FloatAttribute(0, 2, sizeof(glm::vec2), 0, false);
  glBindBuffer(GL_ARRAY_BUFFER, m_Particles.buffer.id());
  FloatAttribute(1, 4, sizeof(ParticleData), offsetof(ParticleData, positionSize), true);
  FloatAttribute(2, 4, sizeof(ParticleData), offsetof(ParticleData, colour), true);
  FloatAttribute(3, 1, sizeof(ParticleData), offsetof(ParticleData, rotation), true);

  // Ribbons arrive as finished triangles, so they use neither the corners nor instancing.
  glBindVertexArray(m_Ribbons.vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, m_Ribbons.buffer.id());
  FloatAttribute(0, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, position), false);
  FloatAttribute(1, 4, sizeof(RibbonVertex), offsetof(RibbonVertex, colour), false);
  FloatAttribute(2, 1, sizeof(RibbonVertex), offsetof(RibbonVertex, across), false);
  glBindVertexArray(0);
}

// Gives every mesh kind at every detail its own vertex array, index buffer and instance buffer,
// found again through MeshSlot. The vertex and index data are uploaded once; the instance buffer
// gets its storage when it is first drawn.
void ScenePass::BuildMeshes() {
  for (std::size_t k = 0; k < static_cast<std::size_t>(MeshKind::Count); ++k) {
    for (std::size_t d = 0; d < k_Details; ++d) {
      const auto detail = static_cast<MeshDetail>(d);
      const MeshData data = BuildMesh(static_cast<MeshKind>(k), detail);
      GpuMesh& mesh = m_Meshes[MeshSlot(static_cast<MeshKind>(k), detail)];
      mesh.vertexArray = MakeVertexArray();
      mesh.vertices = MakeBuffer();
      mesh.indices = MakeBuffer();
      mesh.instances = MakeBuffer();
      mesh.indexCount = static_cast<GLsizei>(data.indices.size());
      mesh.boundsMin = data.boundsMin;
      mesh.boundsMax = data.boundsMax;
      glBindVertexArray(mesh.vertexArray.id());
      glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
      FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
      FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
      // The element buffer binding belongs to the vertex array, so it must be made while that
      // array is bound. The draw calls then find the indices without binding them again.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.id());
      // A matrix attribute takes one location per column, so the model fills locations 2 to 5 and
      // the colour follows at 6.
      for (GLuint column = 0; column < 4; ++column)
        FloatAttribute(2 + column, 4, sizeof(InstanceData), offsetof(InstanceData, model) + column * sizeof(glm::vec4),
                       true);
      FloatAttribute(6, 4, sizeof(InstanceData), offsetof(InstanceData, colour), true);
    }
  }
  glBindVertexArray(0);
}

namespace {

// Cuts a view's range to what the list really holds: first 8 and count 5 in a list of 10 gives the
// last 2 items, and a start past the end gives none.
template <typename T>
std::span<const T> Range(const std::vector<T>& items, std::uint32_t first, std::uint32_t count) {
  if (first >= items.size()) return {};
  // Comparing the count with the items left avoids adding first and count, which could overflow 32
  // bits.
  return std::span<const T>(items).subspan(first, std::min<std::size_t>(count, items.size() - first));
}

}  // namespace

// Refills the lists for one view, so it must run before any of that view's draw calls. It picks a
// detail for each mesh instance, sorts instances by opacity, applies the particle budget and
// builds the ribbons to face this view's camera.
void ScenePass::Prepare(const RenderFrame& frame, const FrameView& view) {
  for (GpuMesh& mesh : m_Meshes) mesh.opaque.clear(), mesh.transparent.clear(), mesh.casters.clear();
  const bool sunShadows = frame.quality.shadowMapSize > 0;
  // Starts inside out, with the minimum above the maximum, so that the first instance measured
  // sets both.
  m_SceneMin = glm::vec3(std::numeric_limits<float>::max());
  m_SceneMax = glm::vec3(-std::numeric_limits<float>::max());
  const std::span<const MeshInstance> meshes = Range(frame.meshes, view.firstMesh, view.meshCount);
  const std::span<const ParticleQuad> particles = Range(frame.particles, view.firstParticle, view.particleCount);
  const CameraView& camera = view.camera;
  // An empty viewport stands for the whole frame, so the frame's height takes its place.
  const float viewHeight = view.viewport.height > 0.0f ? view.viewport.height : static_cast<float>(frame.height);
  // Projected size in pixels of a world length at a distance: perspective divides by the distance,
  // an orthographic camera (projection[3][3] == 1) does not.
  const glm::mat4& projection = camera.projection;
  const bool orthographic = projection[3][3] == 1.0f;
  // Clip space is 2 units high, hence the half. With projection[1][1] = 1.732 (a 60 degree field
  // of view) and 720 pixels, a metre seen from 1 metre away covers about 624 pixels.
  const float pixelsPerMetre = std::abs(projection[1][1]) * 0.5f * viewHeight;
  // Solves the pixel limit for the world size at distance 1, so the loop needs one multiplication
  // per test instead of a division. The lower bound avoids dividing by zero for an empty
  // projection.
  const float lowDetailBelow = k_LowDetailPixels / std::max(pixelsPerMetre, 1e-6f);
  const float tinyDetailBelow = k_TinyDetailPixels / std::max(pixelsPerMetre, 1e-6f);
  for (const MeshInstance& instance : meshes) {
    // The kind becomes an array index below, so values outside the enum must be dropped here.
    // Fully transparent instances would show nothing.
    if (instance.mesh >= MeshKind::Count || instance.colour.a <= 0.0f) continue;
    const glm::mat4& m = instance.model;
    // Curved meshes are about a unit across their widest axis (a capsule or cylinder: two along Y).
    const float size =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    // The distance runs to the instance's origin, with a small floor for one sitting on the
    // camera. Using 1 for an orthographic camera takes distance out of the tests below.
    const float distance = orthographic ? 1.0f : std::max(glm::length(glm::vec3(m[3]) - camera.position), 1e-3f);
    const MeshDetail detail = size < tinyDetailBelow * distance  ? MeshDetail::Tiny
                              : size < lowDetailBelow * distance ? MeshDetail::Low
                                                                 : MeshDetail::High;
    GpuMesh& mesh = m_Meshes[MeshSlot(instance.mesh, detail)];
    (instance.colour.a < 1.0f ? mesh.transparent : mesh.opaque).push_back({m, instance.colour});
    // Casters go into the shadow map at the detail they are drawn with: vertex work is what a
    // software rasteriser spends most on, and a far caster's shadow is as coarse as the caster.
    if (sunShadows && instance.colour.a >= 1.0f) {
      // A caster is added to this list as well as to the opaque one, since it is drawn once into
      // the shadow map and once into the picture.
      if (instance.castsShadow) mesh.casters.push_back({m, instance.colour});
      // A unit mesh's corner reaches half a unit along each axis: |axes| · 0.5 bounds it in the world.
      const glm::vec3 reach = (glm::abs(glm::vec3(m[0])) + glm::abs(glm::vec3(m[1])) + glm::abs(glm::vec3(m[2]))) * 0.5f;
      // Opaque instances that cast nothing widen these bounds too. DrawShadowMap passes them on to
      // ShadowMap::Fit.
      m_SceneMin = glm::min(m_SceneMin, glm::vec3(m[3]) - reach);
      m_SceneMax = glm::max(m_SceneMax, glm::vec3(m[3]) + reach);
    }
  }
  // The sun's shadow map and the contact shadows are alternatives, so one view gets one kind or
  // the other.
  if (sunShadows)
    m_ShadowData.clear();
  else
    BuildShadowCasters(frame, meshes);

  // Two passes over the particles put the blended ones first and the additive ones after them, so
  // one upload serves both blend modes.
  m_ParticleData.clear();
  // Over budget, particle i is kept when the running share budget/count passes a whole number at it:
  // exactly `budget` survive, spread evenly over every system instead of cutting the last ones off.
  const std::size_t count = particles.size();
  // A budget of zero or less means no limit.
  const std::size_t budget = frame.quality.particleBudget > 0 ? static_cast<std::size_t>(frame.quality.particleBudget) : count;
  // With budget 2 and 5 particles, (i + 1) × 2 / 5 rises above i × 2 / 5 at i = 2 and i = 4, so
  // those two stay. The test uses the index in the full list, so both passes together keep to one
  // budget.
  const auto kept = [&](std::size_t i) { return budget >= count || (i + 1) * budget / count > i * budget / count; };
  for (std::size_t i = 0; i < count; ++i)
    if (!particles[i].additive && kept(i))
      m_ParticleData.push_back({glm::vec4(particles[i].position, particles[i].size), particles[i].colour, particles[i].rotation});
  // Marks where the additive group starts; it equals the list's size when there is none.
  m_AdditiveParticlesFirst = m_ParticleData.size();
  for (std::size_t i = 0; i < count; ++i)
    if (particles[i].additive && kept(i))
      m_ParticleData.push_back({glm::vec4(particles[i].position, particles[i].size), particles[i].colour, particles[i].rotation});

  BuildRibbons(frame, view);
}

// Makes one flat ground shadow per suitable caster from its bounds and the direction of the light.
// Casters that are flat, buried, slab-like or too high up are dropped.
void ScenePass::BuildShadowCasters(const RenderFrame& frame, std::span<const MeshInstance> meshes) {
  m_ShadowData.clear();
  const float ground = frame.lighting.groundHeight;
  // The direction must not be zero, as that cannot be normalised. The floor of 0.5 on the next
  // value takes hold once the sun stands lower than 30 degrees, and it also covers a light that
  // shines level or upwards.
  const glm::vec3 light = glm::normalize(frame.lighting.lightDirection);
  // Horizontal travel of the light per metre of fall, capped so a low sun does not stretch shadows away.
  const glm::vec2 lightAcross = glm::vec2(light.x, light.z) / std::max(-light.y, 0.5f);
  for (const MeshInstance& instance : meshes) {
    if (!instance.castsShadow || instance.colour.a <= 0.0f) continue;
    if (instance.mesh >= MeshKind::Plane) continue;  // flat meshes (and invalid kinds) cast none
    // Measures the High mesh whatever detail is drawn, so a shadow keeps its size when the caster
    // changes detail.
    const GpuMesh& mesh = m_Meshes[MeshSlot(instance.mesh, MeshDetail::High)];
    const glm::vec3 centreLocal = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    const glm::vec3 halfLocal = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const glm::mat4& m = instance.model;
    const glm::vec3 centre = glm::vec3(m * glm::vec4(centreLocal, 1.0f));
    // Height of the lowest point: the absolute-matrix extent of the local box along world Y.
    const float extentY =
        std::abs(m[0].y) * halfLocal.x + std::abs(m[1].y) * halfLocal.y + std::abs(m[2].y) * halfLocal.z;
    // The gap between the caster's lowest point and the ground: a unit box centred at 2 above it
    // leaves 1.5. It is negative when the caster reaches into the ground.
    const float height = centre.y - extentY - ground;
    // The top lies 2 × extentY above the lowest point, so this holds when even the top is below
    // ground.
    if (height < -2.0f * extentY) continue;  // under the ground
    // Slabs lying on the ground (floors, roads, tiles) would only darken the ground they cover.
    if (centre.y + extentY - ground < k_SlabHeight) continue;
    // The footprint: the local X and Z half axes laid flat on the ground.
    const glm::vec2 u = glm::vec2(m[0].x, m[0].z) * halfLocal.x;
    const glm::vec2 v = glm::vec2(m[2].x, m[2].z) * halfLocal.z;
    const float size = std::max(glm::length(u), glm::length(v));
    // A footprint without extent has nothing to draw.
    if (size <= 0.0f) continue;
    // A caster partly sunk into the ground counts as touching it, which gives the full strength.
    const float lifted = std::max(height, 0.0f);
    // Fades with height, and more slowly for wide casters. An opaque unit box (size 0.5) lifted
    // 1.5 gets 0.55 × (1 - 1.5 / 3.5), about 0.31; at a lift of 3.5 it would be gone.
    const float strength = 0.55f * instance.colour.a * (1.0f - std::clamp(lifted / (size * 4.0f + 1.5f), 0.0f, 1.0f));
    if (strength < 0.01f) continue;
    // Softer, wider and a little downwind of the light as the caster rises, like a sun shadow.
    const float grow = k_ShadowMargin * (1.0f + 0.3f * lifted / (size + 1.0f));
    // The shift follows the middle of the caster and stops growing at 3 metres, so a high caster
    // keeps its shadow nearby. For the box above it is lightAcross × 2 × 0.3.
    const glm::vec2 drift = lightAcross * std::min(lifted + extentY, 3.0f) * 0.3f;
    const float shape = instance.mesh == MeshKind::Box ? 1.0f : 0.0f;
    // Packed to match the two instance attributes: centre x and z, strength and shape in the
    // first, the two widened half axes in the second.
    m_ShadowData.push_back({{centre.x + drift.x, centre.z + drift.y, strength, shape}, {u * grow, v * grow}});
  }
}

// Turns each ribbon into separate triangles, six vertices a segment, widened across the line of
// sight from this view's camera. Blended ribbons go straight into the final list, and additive
// ones wait in a scratch list to be appended after them.
void ScenePass::BuildRibbons(const RenderFrame& frame, const FrameView& view) {
  m_RibbonVertices.clear();
  m_AdditiveRibbonScratch.clear();
  const glm::vec3 eye = view.camera.position;
  for (const Ribbon& ribbon : Range(frame.ribbons, view.firstRibbon, view.ribbonCount)) {
    // A strip needs two points, and a ribbon whose points run past the shared list is skipped
    // whole rather than read out of bounds.
    if (ribbon.pointCount < 2 || ribbon.firstPoint + ribbon.pointCount > frame.ribbonPoints.size()) continue;
    std::vector<RibbonVertex>& out = ribbon.additive ? m_AdditiveRibbonScratch : m_RibbonVertices;
    const RibbonPoint* points = frame.ribbonPoints.data() + ribbon.firstPoint;
    const std::uint32_t n = ribbon.pointCount;
    // Finds the two border points at point i. The cross product of the ribbon's direction and the
    // direction to the eye is perpendicular to both, so the strip shows the camera its full width.
    const auto edge = [&](std::uint32_t i, glm::vec3& left, glm::vec3& right) {
      // Neighbours wrap round in a loop: of 4 points, point 0 lies between 3 and 1. At the end of
      // an open ribbon the point stands in for its missing neighbour, so the direction comes from
      // one segment.
      const std::uint32_t prev = i > 0 ? i - 1 : (ribbon.loop ? n - 1 : 0);
      const std::uint32_t next = i + 1 < n ? i + 1 : (ribbon.loop ? 0 : n - 1);
      glm::vec3 tangent = points[next].position - points[prev].position;
      glm::vec3 side = glm::cross(tangent, eye - points[i].position);
      const float length = glm::length(side);
      // The cross product vanishes when the neighbours coincide or the ribbon points straight at
      // the eye; a fixed sideways axis then avoids dividing by zero.
      side = length > 1e-6f ? side / length : glm::vec3(1, 0, 0);
      const glm::vec3 offset = side * (points[i].width * 0.5f);
      left = points[i].position - offset;
      right = points[i].position + offset;
    };
    // Four points make 4 segments in a loop and 3 in an open ribbon.
    const std::uint32_t segments = ribbon.loop ? n : n - 1;
    glm::vec3 left0, right0;
    edge(0, left0, right0);
    for (std::uint32_t s = 0; s < segments; ++s) {
      // The remainder matters for a loop's last segment, which ends at point 0 again.
      const std::uint32_t j = (s + 1) % n;
      glm::vec3 left1, right1;
      edge(j, left1, right1);
      const glm::vec4 c0 = points[s].colour, c1 = points[j].colour;
      // Two triangles share the diagonal from left0 to right1. The last value runs from -1 on the
      // left border to 1 on the right, giving the shader its position across the ribbon.
      out.push_back({left0, c0, -1.0f});
      out.push_back({right0, c0, 1.0f});
      out.push_back({right1, c1, 1.0f});
      out.push_back({left0, c0, -1.0f});
      out.push_back({right1, c1, 1.0f});
      out.push_back({left1, c1, -1.0f});
      // The end of this segment becomes the start of the next, so neighbours share the same border
      // points and no gap opens at a bend.
      left0 = left1, right0 = right1;
    }
  }
  // Vertices before this index are blended and those from it on are additive; DrawRibbons splits
  // its two draws here.
  m_AdditiveRibbonsFirst = m_RibbonVertices.size();
  m_RibbonVertices.insert(m_RibbonVertices.end(), m_AdditiveRibbonScratch.begin(), m_AdditiveRibbonScratch.end());
}

// Draws the view into the bound target, within the viewport and scissor the caller has set. Stats
// are added to, not reset, so several views sum up in one frame.
void ScenePass::Draw(const RenderFrame& frame, const FrameView& view, RenderStats& stats) {
  Prepare(frame, view);
  const CameraView& camera = view.camera;
  // Counts the instances in the view's range, including any that Prepare skipped. The particles
  // below are counted after the budget, and the ribbon vertices divide by the six of a segment.
  stats.meshInstances += static_cast<int>(Range(frame.meshes, view.firstMesh, view.meshCount).size());
  stats.particles += static_cast<int>(m_ParticleData.size());
  stats.ribbonSegments += static_cast<int>(m_RibbonVertices.size() / 6);

  m_SunShadows = frame.quality.shadowMapSize > 0;
  // Comes before the meshes because they sample the map. DrawMeshes reads m_SunShadows as well, so
  // the flag is set first.
  if (m_SunShadows) DrawShadowMap(frame, camera, stats);
  // The sky goes first and writes no depth, so whatever follows covers it.
  if (view.clear == ViewClear::Sky) DrawSky(frame, camera, stats);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // A view that mirrors (the host's left-handed world seen through a right-handed eye space) turns
  // the meshes' outward counter-clockwise triangles clockwise on screen.
  const bool mirrored = glm::determinant(glm::mat3(camera.view)) < 0.0f;
  glFrontFace(mirrored ? GL_CW : GL_CCW);
  // Opaque meshes mark the stencil, so contact shadows fall on drawn surfaces only, never on the sky
  // past the edge of the floor.
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  // The stencil becomes 1 where an opaque fragment passes the depth test and stays as it was
  // elsewhere.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  DrawMeshes(frame, camera, false, stats);

  glEnable(GL_BLEND);
  // The alpha factors of zero and one keep the target's alpha unchanged, while colours blend by
  // the source's alpha.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // From here on surfaces are still hidden by the opaque meshes, but they write no depth and so
  // cannot hide one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Compares against the mark the opaque meshes left and, with KEEP throughout, no longer changes
  // it.
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  if (!m_SunShadows) DrawShadows(frame, camera, stats);
  glDisable(GL_STENCIL_TEST);
  // See-through meshes are closed shapes like the opaque ones, so their back faces are culled
  // again; ribbons and particles after them are drawn from both sides.
  glEnable(GL_CULL_FACE);
  DrawMeshes(frame, camera, true, stats);
  glDisable(GL_CULL_FACE);
  DrawRibbons(camera, stats);
  DrawParticles(camera, stats);
  // An open depth mask is needed by the next depth clear, and the usual winding by passes that
  // expect GL's default.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

// The shader gets the inverse view-projection, which leads from a screen position back to a
// direction in the world. Depth testing and writing are left off, and Draw turns them on again for
// the meshes.
void ScenePass::DrawSky(const RenderFrame& frame, const CameraView& camera, RenderStats& stats) {
  const Lighting& light = frame.lighting;
  const GLuint program = m_SkyProgram.id();
  glUseProgram(program);
  SetMatrix(program, "uInverseViewProjection", glm::inverse(camera.projection * camera.view));
  SetVec3(program, "uSkyTop", light.skyTop);
  SetVec3(program, "uSkyHorizon", light.skyHorizon);
  SetVec3(program, "uSkyBottom", light.skyBottom);
  SetVec3(program, "uLightDirection", glm::normalize(light.lightDirection));
  SetVec3(program, "uLightColour", light.lightColour * light.lightIntensity);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(m_EmptyVertexArray.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

// Runs twice a view, for the opaque and for the see-through lists, with blending, culling and
// stencil set by Draw. Each mesh slot that has instances costs one draw call.
void ScenePass::DrawMeshes(const RenderFrame& frame, const CameraView& camera, bool transparent,
                           RenderStats& stats) {
  const Lighting& light = frame.lighting;
  const GLuint program = m_MeshProgram.id();
  glUseProgram(program);
  SetMatrix(program, "uViewProjection", camera.projection * camera.view);
  SetVec3(program, "uCameraPosition", camera.position);
  SetVec3(program, "uLightDirection", glm::normalize(light.lightDirection));
  SetVec3(program, "uLightColour", light.lightColour * light.lightIntensity);
  SetVec3(program, "uAmbientSky", light.ambientSky);
  SetVec3(program, "uAmbientGround", light.ambientGround);
  SetVec3(program, "uFillColour", light.fillColour);
  // Fog takes the horizon's colour, so distant meshes fade into the sky behind them.
  SetVec3(program, "uFogColour", light.skyHorizon);
  glUniform2f(glGetUniformLocation(program, "uFogRange"), light.fogStart, light.fogEnd);
  SetFloat(program, "uGroundHeight", light.groundHeight);
  // The scale is multiplied in here, leaving the shader the squared distance. A bend of 10 at the
  // default scale gives 0.001, which moves a vertex 50 metres away by 0.001 × 2500 = 2.5 metres.
  glUniform2f(glGetUniformLocation(program, "uBend"), light.bend.x * light.bendScale, light.bend.y * light.bendScale);
  SetFloat(program, "uShadowOn", m_SunShadows ? 1.0f : 0.0f);
  SetMatrix(program, "uLightViewProjection", m_ShadowMap.lightViewProjection());
  glUniform1i(glGetUniformLocation(program, "uShadowMap"), ShadowMap::k_TextureUnit);
  glUniform1f(glGetUniformLocation(program, "uShadowTexel"), 1.0f / static_cast<float>(m_ShadowMap.size()));
  m_ShadowMap.Bind();
  for (GpuMesh& mesh : m_Meshes) {
    const std::vector<InstanceData>& instances = transparent ? mesh.transparent : mesh.opaque;
    if (instances.empty()) continue;
    glBindVertexArray(mesh.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.id());
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    // Opaque and see-through share the buffer: orphan it whenever it is refilled.
    const std::size_t needed = std::max(bytes, mesh.instanceCapacity);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(needed), nullptr, GL_STREAM_DRAW);
    // The buffer keeps the largest size it has needed so far. DrawShadowMap fills the same buffer
    // with casters and follows the same rule, so both must keep this field up to date.
    mesh.instanceCapacity = needed;
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats.drawCalls;
  }
}

// Draws the casters from the light's side into the shadow map, using the instance lists and scene
// bounds that Prepare left. The matrix chosen here is the one DrawMeshes later hands to the mesh
// shader.
void ScenePass::DrawShadowMap(const RenderFrame& frame, const CameraView& camera, RenderStats& stats) {
  const int size = std::clamp(frame.quality.shadowMapSize, 64, 8192);
  // Shadows reach no further than the fog's end, where meshes have faded out, nor beyond the map's
  // own limit. The floor of 10 metres keeps the range usable when the fog ends very close.
  const float distance = std::min(ShadowMap::k_Distance, std::max(frame.lighting.fogEnd, 10.0f));
  m_ShadowMap.Begin(size, ShadowMap::Fit(frame.lighting.lightDirection, camera, distance, size, m_SceneMin, m_SceneMax));
  // Opaque casters only: see-through meshes (ghosts, glass, fading effects) cast nothing.
  for (GpuMesh& mesh : m_Meshes) {
    if (mesh.casters.empty()) continue;
    // The mesh's own vertex array is reused, so casters must keep the InstanceData layout even
    // though they carry a colour.
    glBindVertexArray(mesh.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances.id());
    const std::size_t bytes = mesh.casters.size() * sizeof(InstanceData);
    const std::size_t needed = std::max(bytes, mesh.instanceCapacity);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(needed), nullptr, GL_STREAM_DRAW);
    mesh.instanceCapacity = needed;
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.casters.data());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(mesh.casters.size()));
    ++stats.drawCalls;
    stats.shadowCasters += static_cast<int>(mesh.casters.size());
  }
  m_ShadowMap.End();
}

// Relies on Draw for the blending, the closed depth mask and the stencil test that keeps the
// shadows on opaque surfaces.
void ScenePass::DrawShadows(const RenderFrame& frame, const CameraView& camera, RenderStats& stats) {
  if (m_ShadowData.empty()) return;
  const GLuint program = m_ShadowProgram.id();
  glUseProgram(program);
  SetMatrix(program, "uViewProjection", camera.projection * camera.view);
  SetFloat(program, "uGroundHeight", frame.lighting.groundHeight);
  // The same margin widened the half axes in BuildShadowCasters, so the shader must be given that
  // value to find the true footprint inside the quad.
  SetFloat(program, "uMargin", k_ShadowMargin);
  glBindVertexArray(m_Shadows.vertexArray.id());
  m_Shadows.Upload(m_ShadowData.data(), m_ShadowData.size() * sizeof(ShadowData));
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(m_ShadowData.size()));
  ++stats.drawCalls;
}

// One upload serves both groups. The blended ribbons are drawn first, then the additive ones,
// which start at the index BuildRibbons stored.
void ScenePass::DrawRibbons(const CameraView& camera, RenderStats& stats) {
  if (m_RibbonVertices.empty()) return;
  const GLuint program = m_RibbonProgram.id();
  glUseProgram(program);
  SetMatrix(program, "uViewProjection", camera.projection * camera.view);
  glBindVertexArray(m_Ribbons.vertexArray.id());
  m_Ribbons.Upload(m_RibbonVertices.data(), m_RibbonVertices.size() * sizeof(RibbonVertex));
  const auto alphaCount = static_cast<GLsizei>(m_AdditiveRibbonsFirst);
  const auto additiveCount = static_cast<GLsizei>(m_RibbonVertices.size() - m_AdditiveRibbonsFirst);
  if (alphaCount > 0) {
    glDrawArrays(GL_TRIANGLES, 0, alphaCount);
    ++stats.drawCalls;
  }
  if (additiveCount > 0) {
    // A destination factor of one adds the ribbon's light to the picture instead of covering it.
    // The blended mode is put back afterwards because DrawParticles starts with it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, alphaCount, additiveCount);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    ++stats.drawCalls;
  }
}

// Draws the two groups Prepare laid out back to back in a single buffer. The view matrix goes
// along separately from the combined one.
void ScenePass::DrawParticles(const CameraView& camera, RenderStats& stats) {
  if (m_ParticleData.empty()) return;
  const GLuint program = m_ParticleProgram.id();
  glUseProgram(program);
  SetMatrix(program, "uView", camera.view);
  SetMatrix(program, "uViewProjection", camera.projection * camera.view);
  glBindVertexArray(m_Particles.vertexArray.id());
  m_Particles.Upload(m_ParticleData.data(), m_ParticleData.size() * sizeof(ParticleData));
  const auto alphaCount = static_cast<GLsizei>(m_AdditiveParticlesFirst);
  const auto additiveCount = static_cast<GLsizei>(m_ParticleData.size() - m_AdditiveParticlesFirst);
  // Instanced draws start at instance 0, so the additive group is reached through a shifted pointer.
  if (alphaCount > 0) {
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, alphaCount);
    ++stats.drawCalls;
  }
  if (additiveCount > 0) {
    // With 30 blended particles the additive group begins 30 records into the buffer, and each
    // attribute offset moves by that many bytes.
    const std::size_t base = m_AdditiveParticlesFirst * sizeof(ParticleData);
    glBindBuffer(GL_ARRAY_BUFFER, m_Particles.buffer.id());
    FloatAttribute(1, 4, sizeof(ParticleData), base + offsetof(ParticleData, positionSize), true);
    FloatAttribute(2, 4, sizeof(ParticleData), base + offsetof(ParticleData, colour), true);
    FloatAttribute(3, 1, sizeof(ParticleData), base + offsetof(ParticleData, rotation), true);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, additiveCount);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    ++stats.drawCalls;
    // The vertex array remembers these pointers, so without this the next draw's blended group
    // would start reading in the middle of the buffer.
    FloatAttribute(1, 4, sizeof(ParticleData), offsetof(ParticleData, positionSize), true);
    FloatAttribute(2, 4, sizeof(ParticleData), offsetof(ParticleData, colour), true);
    FloatAttribute(3, 1, sizeof(ParticleData), offsetof(ParticleData, rotation), true);
  }
}

}  // namespace client
