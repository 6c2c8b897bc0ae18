#pragma once
// PostPass: brings the world picture (a texture, possibly smaller than the frame) onto the frame's
// target in one full-screen draw — scaled up with linear filtering, smoothed by an FXAA-style edge
// filter when asked, and with post-processing on: colour grading (contrast, saturation, a warm lift),
// a soft bloom of the bright parts and a vignette. The canvas is drawn afterwards, untouched by it.

#include "client/render/frame_quality.h"
#include "client/render/gl_objects.h"

namespace client {

class PostPass {
 public:
  PostPass();

  // Draws `world` (worldWidth × worldHeight texels) over the bound target's whole viewport.
  void Draw(GLuint world, int worldWidth, int worldHeight, const FrameQuality& quality);

 private:
  GlProgram m_Program;
  GlVertexArray m_EmptyVertexArray;
};

}  // namespace client
