#pragma once
// ShadowMap: the depth of the scene as the sun sees it, over the part of a view nearer than a set
// distance and inside what is drawn (an orthographic box around that part, moved in whole texels so the
// edges of shadows hold still while the camera moves). Meshes sample it through uLightViewProjection
// and a comparison sampler on texture unit k_TextureUnit.
//
// Begin binds its own target and remembers the caller's framebuffer and viewport; End puts them back.

#include <glm/glm.hpp>

#include "client/render/gl_objects.h"
#include "client/render/render_frame.h"

namespace client {

class ShadowMap {
 public:
  static constexpr int k_TextureUnit = 1;
  static constexpr float k_Distance = 150.0f;  // metres of view at most that get sun shadows

  ShadowMap();

  // The sun's view-projection that covers the camera's view up to `distance` metres, within the box
  // `sceneMin`..`sceneMax` around what is drawn (so a small map seen from afar gets every texel).
  static glm::mat4 Fit(const glm::vec3& lightDirection, const CameraView& camera, float distance, int size,
                       const glm::vec3& sceneMin, const glm::vec3& sceneMax);

  // Sizes the map (texels a side), binds it cleared and sets the depth program with `lightViewProjection`.
  void Begin(int size, const glm::mat4& lightViewProjection);
  void End();
  // Binds the map to k_TextureUnit for the meshes to sample.
  void Bind() const;

  GLuint program() const { return m_Program.id(); }
  int size() const { return m_Size; }
  const glm::mat4& lightViewProjection() const { return m_LightViewProjection; }

 private:
  void Allocate(int size);

  GlProgram m_Program;
  GlTexture m_Depth;
  GlFramebuffer m_Target;
  int m_Size = 0;
  glm::mat4 m_LightViewProjection{1.0f};
  GLint m_SavedFramebuffer = 0;
  GLint m_SavedViewport[4] = {0, 0, 0, 0};
  GLboolean m_SavedScissor = GL_FALSE;
};

}  // namespace client
