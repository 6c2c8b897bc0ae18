#pragma once
// Turns a RenderFrame into pixels: the world (ScenePass) into a multisampled target, view by view in
// each camera's viewport, then the canvas (UiPass) on top, resolved into a plain colour target that
// Capture reads and Present copies to the window. The frame's quality decides the samples, the size
// of the world picture (scaled up by the PostPass, which also smooths edges and post-processes when
// asked) and the shadows; the canvas is always drawn at the frame's own size. Needs its GL 3.3 context current for its whole
// life (construction to destruction).

#include <memory>
#include <string>

#include "client/render/gl_objects.h"
#include "client/render/glyph_atlas.h"
#include "client/render/image.h"
#include "client/render/post_pass.h"
#include "client/render/render_frame.h"
#include "client/render/scene_pass.h"
#include "client/render/sprite_library.h"
#include "client/render/ui_pass.h"

namespace client {

struct RendererOptions {
  std::string spriteDirectory;  // PNG sprites by name; empty = drawn shapes only
  FontFiles fonts{};  // DejaVu Sans in its four faces
};

class Renderer {
 public:
  // Throws std::runtime_error naming what failed (a shader, a font, an incomplete framebuffer).
  explicit Renderer(const RendererOptions& options);
  ~Renderer();

  void Draw(const RenderFrame& frame);
  // Copies the last drawn frame to framebuffer 0 (the window), scaled to the given size.
  void Present(int windowWidth, int windowHeight);
  // The last drawn frame, rows top to bottom.
  Image Capture();

  const RenderStats& stats() const { return m_Stats; }
  SpriteLibrary& sprites() { return m_Sprites; }
  GlyphAtlas& glyphs() { return m_Glyphs; }
  TextLayout& text() { return m_Ui.text(); }
  ScenePass& scene() { return m_Scene; }

 private:
  void EnsureTargets(int width, int height, int worldWidth, int worldHeight, int samples);
  // One view into its viewport (frame pixels, scaled to the world picture), cleared by its clear
  // mode (`first`: the target is freshly cleared).
  void DrawView(const RenderFrame& frame, const FrameView& view, bool first, int width, int height, float scaleX,
                float scaleY);

  RendererOptions m_Options;
  SpriteLibrary m_Sprites;
  GlyphAtlas m_Glyphs;
  ScenePass m_Scene;
  UiPass m_Ui;
  PostPass m_Post;
  RenderStats m_Stats;
  int m_Width = 0, m_Height = 0, m_WorldWidth = 0, m_WorldHeight = 0, m_RequestedSamples = 0;
  GlFramebuffer m_MultisampleTarget, m_WorldTarget, m_ResolveTarget;
  GlRenderbuffer m_MultisampleColour, m_DepthStencil;
  GlTexture m_WorldColour, m_ResolveColour;
};

}  // namespace client
