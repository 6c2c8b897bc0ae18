#pragma once
// Draws the world part of a frame: sky gradient, instanced meshes, soft contact shadows under casters
// (or, when the frame's quality asks for it, sun shadows from a shadow map instead), ribbons and
// particles (thinned evenly to the frame's particle budget). Instances of one mesh kind go out in one draw call per detail level (curved
// meshes switch to coarser tessellations below k_LowDetailPixels and k_TinyDetailPixels on screen)
// and per opacity.
// Buffers grow to the largest frame seen and are reused.

#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/gl_objects.h"
#include "client/render/mesh_builder.h"
#include "client/render/render_frame.h"
#include "client/render/shadow_map.h"

namespace client {

class ScenePass {
 public:
  ScenePass();

  // Draws one view into the bound target, whose viewport (and scissor) the caller has set to the
  // view's; the sky first when the view clears to it.
  void Draw(const RenderFrame& frame, const FrameView& view, RenderStats& stats);

  // CPU half of Draw, separate so benchmarks can time it alone: buckets the view's instances and
  // builds its shadow, particle and ribbon vertex lists.
  void Prepare(const RenderFrame& frame, const FrameView& view);
  void Prepare(const RenderFrame& frame) { Prepare(frame, frame.WholeView()); }

 private:
  struct InstanceData {
    glm::mat4 model;
    glm::vec4 colour;
  };
  struct ShadowData {
    glm::vec4 placement;  // centre x, centre z, strength, shape (0 round, 1 box)
    glm::vec4 axes;       // the footprint's two half axes on the ground, grown by the soft margin
  };
  static constexpr float k_ShadowMargin = 1.4f;  // the shadow quad's size over the footprint's
  static constexpr float k_SlabHeight = 0.25f;    // metres: casters whose top is lower cast nothing
  struct ParticleData {
    glm::vec4 positionSize;
    glm::vec4 colour;
    float rotation;
  };
  struct RibbonVertex {
    glm::vec3 position;
    glm::vec4 colour;
    float across;
  };
  struct GpuMesh {
    GlVertexArray vertexArray;
    GlBuffer vertices, indices, instances;
    GLsizei indexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    std::size_t instanceCapacity = 0;
    std::vector<InstanceData> opaque, transparent;  // this frame's instances
    std::vector<InstanceData> casters;              // ... the opaque ones that cast sun shadows
  };
  // A vertex buffer that grows and is refilled every frame.
  struct StreamBuffer {
    GlVertexArray vertexArray;
    GlBuffer buffer;
    std::size_t capacity = 0;
    void Upload(const void* data, std::size_t bytes);
  };

  void BuildMeshes();
  void BuildShadowCasters(const RenderFrame& frame, std::span<const MeshInstance> meshes);
  void BuildRibbons(const RenderFrame& frame, const FrameView& view);
  void DrawSky(const RenderFrame& frame, const CameraView& camera, RenderStats& stats);
  void DrawMeshes(const RenderFrame& frame, const CameraView& camera, bool transparent, RenderStats& stats);
  void DrawShadows(const RenderFrame& frame, const CameraView& camera, RenderStats& stats);
  void DrawShadowMap(const RenderFrame& frame, const CameraView& camera, RenderStats& stats);
  void DrawRibbons(const CameraView& camera, RenderStats& stats);
  void DrawParticles(const CameraView& camera, RenderStats& stats);

  GlProgram m_SkyProgram, m_MeshProgram, m_ShadowProgram, m_ParticleProgram, m_RibbonProgram;
  GlVertexArray m_EmptyVertexArray;
  GlBuffer m_CornerBuffer;                           // a unit quad (-1..1) for shadows and particles
  static constexpr float k_LowDetailPixels = 48.0f;   // projected diameter below which low detail serves
  static constexpr float k_TinyDetailPixels = 12.0f;  // ... and below which tiny detail does
  static constexpr std::size_t k_Details = static_cast<std::size_t>(MeshDetail::Count);
  static std::size_t MeshSlot(MeshKind kind, MeshDetail detail) {
    return static_cast<std::size_t>(kind) * k_Details + static_cast<std::size_t>(detail);
  }
  // One per kind and detail, in MeshSlot order.
  std::array<GpuMesh, static_cast<std::size_t>(MeshKind::Count) * k_Details> m_Meshes;
  StreamBuffer m_Shadows, m_Particles, m_Ribbons;
  ShadowMap m_ShadowMap;
  glm::vec3 m_SceneMin{0.0f}, m_SceneMax{-1.0f};  // around this view's opaque meshes (min > max: none)
  bool m_SunShadows = false;  // this view samples the shadow map
  std::vector<ShadowData> m_ShadowData;
  std::vector<ParticleData> m_ParticleData;  // alpha-blended first, then additive
  std::size_t m_AdditiveParticlesFirst = 0;
  std::vector<RibbonVertex> m_RibbonVertices;  // alpha-blended first, then additive
  std::size_t m_AdditiveRibbonsFirst = 0;
  std::vector<RibbonVertex> m_AdditiveRibbonScratch;
};

}  // namespace client
