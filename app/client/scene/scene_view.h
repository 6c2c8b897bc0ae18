#pragma once
// SceneView: draws the engine's active scene through the renderer — the world through its main
// camera, then the interface on top. One per GL context; `play`, `render` and the render test share
// it, so what a test or a picture shows is what a player sees.
//
// Fill and Draw are separate because the frame loop fills the frame description inside the engine's
// render callback (after LateUpdate, before destructions) and so must the draw: the description points
// at strings owned by the scene's components.

#include "client/render/renderer.h"
#include "client/scene/canvas_builder.h"
#include "client/scene/frame_builder.h"

namespace host {
class Engine;
}

namespace client {

class SceneView {
 public:
  // Needs the GL context current; throws what the renderer throws.
  // While it lives, host Text is measured with this renderer's glyphs (for layout groups).
  explicit SceneView(const RendererOptions& options);
  ~SceneView();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  // Tells the host how big the drawn surface is (cameras, the interface and input read it). Draw does
  // it too; call it before stepping, so the frame's layout and projections already use the size.
  static void SetScreenSize(int width, int height);

  // Fills the frame description from the active scene and draws it at width × height pixels.
  void Draw(host::Engine& engine, int width, int height);

  Renderer& renderer() { return m_Renderer; }
  const RenderFrame& frame() const { return m_Frame; }
  // Of the last Draw: filling the description, and issuing the GL calls.
  float prepareMilliseconds() const { return m_PrepareMilliseconds; }
  float drawMilliseconds() const { return m_DrawMilliseconds; }

 private:
  Renderer m_Renderer;
  FrameBuilder m_World;
  CanvasBuilder m_Canvas;
  RenderFrame m_Frame;
  float m_PrepareMilliseconds = 0.0f;
  float m_DrawMilliseconds = 0.0f;
};

}  // namespace client
