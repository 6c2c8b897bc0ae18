#include "client/scene/scene_view.h"

#include <chrono>

namespace client {
namespace {

float MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SceneView::SceneView(const RendererOptions& options) : m_Renderer(options) {}

void SceneView::Draw(host::Engine& engine, int width, int height) {
  const auto start = std::chrono::steady_clock::now();
  m_Frame.Clear();
  m_Frame.width = width;
  m_Frame.height = height;
  m_World.Build(engine, m_Frame);
  m_Canvas.Build(engine, m_Frame);
  m_PrepareMilliseconds = MillisecondsSince(start);
  const auto drawStart = std::chrono::steady_clock::now();
  m_Renderer.Draw(m_Frame);
  m_DrawMilliseconds = MillisecondsSince(drawStart);
}

}  // namespace client
