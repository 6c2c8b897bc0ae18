/*
 * Runs one frame from scene to screen: Draw empties the frame description, lets the world and
 * canvas builders fill it, then hands it to the renderer. The description is reused from frame to
 * frame. The constructor also lends the renderer's text measuring to the host until the destructor
 * takes it back.
 */
#include "client/scene/scene_view.h"

#include <chrono>

#include "client/scene/quality_reader.h"
#include "host/input/screen.h"
#include "host/ui/text.h"

namespace client {
namespace {

float MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SceneView::SceneView(const RendererOptions& options) : m_Renderer(options), m_Canvas(m_Renderer.sprites()) {
  // Layout groups and size fitters size text by the glyphs this renderer will draw.
  host::Text::SetMeasurer([this](const host::Text& text) {
    // Wrapping is off, so the result is the text's natural width, at the font size without any
    // canvas scale.
    const UiDrawItem item{.kind = UiItemKind::Text,
                          .text = text.text,
                          .fontSize = static_cast<float>(text.fontSize),
                          .bold = text.fontStyle == host::FontStyle::Bold || text.fontStyle == host::FontStyle::BoldAndItalic,
                          .italic = text.fontStyle == host::FontStyle::Italic || text.fontStyle == host::FontStyle::BoldAndItalic,
                          .richText = text.richText,
                          .wrap = false,
                          .lineSpacing = text.lineSpacing};
    return m_Renderer.text().Measure(item);
  });
}

// The measurer captured this object, so it is removed before the renderer it calls is destroyed.
SceneView::~SceneView() { host::Text::SetMeasurer({}); }

void SceneView::SetScreenSize(int width, int height) { host::Screen::SetSize(width, height); }

void SceneView::Draw(host::Engine& engine, int width, int height) {
  const auto start = std::chrono::steady_clock::now();
  // The host's size comes first because the builders read camera projections and viewports that
  // depend on it.
  SetScreenSize(width, height);
  m_Frame.Clear();
  m_Frame.width = width;
  m_Frame.height = height;
  m_Frame.quality = ReadQuality();
  m_World.Build(engine, m_Frame);
  m_Canvas.Build(engine, m_Frame);
  m_PrepareMilliseconds = MillisecondsSince(start);
  const auto drawStart = std::chrono::steady_clock::now();
  m_Renderer.Draw(m_Frame);
  m_DrawMilliseconds = MillisecondsSince(drawStart);
}

}  // namespace client
