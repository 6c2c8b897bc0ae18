/*
 * Runs a frame through its targets: the views are drawn into a multisampled framebuffer, which is
 * blitted down to one sample a pixel, and the canvas goes on top. When the world picture has the
 * frame's size and needs no filtering, the blit lands straight in the resolve target; otherwise it
 * lands in the world texture and the post pass draws that into the resolve target. EnsureTargets
 * rebuilds the targets when a size or the sample count changes. Present and Capture read the
 * resolve target, so they show the last Draw.
 */
#include "client/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "client/platform/driver_leaks.h"

namespace client {
namespace {

// The name becomes a real framebuffer object at its first bind, which is left to the caller.
GlFramebuffer MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}

// A count of 1 takes the plain storage call. The new renderbuffer stays bound to GL_RENDERBUFFER.
GlRenderbuffer MakeRenderbuffer(GLsizei samples, GLenum format, int width, int height) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return GlRenderbuffer(id);
}

// Checks whichever framebuffer is bound at the moment, so call it right after the attachments are
// made; the name serves the error text.
void CheckComplete(const char* name) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error(std::string("the ") + name + " framebuffer is incomplete (status " +
                             std::to_string(status) + ")");
}

}  // namespace

// m_Ui is built from m_Sprites and m_Glyphs, so the class must keep declaring those two before it.
Renderer::Renderer(const RendererOptions& options)
    : m_Options(options),
      m_Sprites(options.spriteDirectory),
      m_Glyphs(options.fonts),
      m_Ui(m_Sprites, m_Glyphs) {}

Renderer::~Renderer() = default;

// Leaves the targets alone while nothing has changed, and otherwise replaces every texture,
// renderbuffer and framebuffer together. The last framebuffer it made stays bound after a rebuild.
void Renderer::EnsureTargets(int width, int height, int worldWidth, int worldHeight, int samples) {
  // Compares the requested sample count, not the granted one. With 8 requested on a driver that
  // allows 4, comparing against 4 would rebuild the targets every frame.
  if (width == m_Width && height == m_Height && worldWidth == m_WorldWidth && worldHeight == m_WorldHeight &&
      samples == m_RequestedSamples && m_ResolveTarget.id() != 0)
    return;
  m_Width = width, m_Height = height, m_WorldWidth = worldWidth, m_WorldHeight = worldHeight;
  m_RequestedSamples = samples;
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Zero or negative requests become 1, and larger ones stop at the driver's limit.
  const GLsizei usedSamples = std::clamp(samples, 1, std::max(1, maxSamples));

  const auto colourTexture = [](GlTexture& texture, GlFramebuffer& target, int w, int h, const char* name) {
    texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minification filter expects mipmaps, and without them the texture would be
    // incomplete. Clamping to the edge keeps filter taps at the border from wrapping round to the
    // opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    target = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, target.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id(), 0);
    CheckComplete(name);
  };
  colourTexture(m_ResolveColour, m_ResolveTarget, width, height, "resolve");
  colourTexture(m_WorldColour, m_WorldTarget, worldWidth, worldHeight, "world picture");

  // Colour and depth-stencil need the same sample count, or the framebuffer is incomplete. The
  // scene pass uses the stencil to confine contact shadows.
  m_MultisampleColour = MakeRenderbuffer(usedSamples, GL_RGBA8, worldWidth, worldHeight);
  m_DepthStencil = MakeRenderbuffer(usedSamples, GL_DEPTH24_STENCIL8, worldWidth, worldHeight);
  m_MultisampleTarget = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, m_MultisampleTarget.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_MultisampleColour.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencil.id());
  CheckComplete("scene");
}

void Renderer::Draw(const RenderFrame& frame) {
  const IgnoreDriverLeaks ignore;  // the driver compiles shader variants at the first draws
  // A minimised window may report zero; at least one pixel keeps the textures valid and the
  // divisions by width and height below defined.
  const int width = std::max(1, frame.width), height = std::max(1, frame.height);
  const FrameQuality& quality = frame.quality;
  const float scale = std::clamp(quality.resolutionScale, 0.25f, 1.0f);
  // Rounded to the nearest pixel: 1281 wide at scale 0.5 gives 641.
  const int worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  EnsureTargets(width, height, worldWidth, worldHeight, quality.msaaSamples);
  m_Stats = {};
  m_Stats.worldWidth = worldWidth, m_Stats.worldHeight = worldHeight;

  glBindFramebuffer(GL_FRAMEBUFFER, m_MultisampleTarget.id());
  glViewport(0, 0, worldWidth, worldHeight);
  // glClear obeys the write masks, so they are opened first.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // What no view covers stays black.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (frame.views.empty()) {
    m_Scene.Draw(frame, frame.WholeView(), m_Stats);
  } else {
    // The factors come from the rounded world size rather than from the requested scale, so
    // viewports line up with the real target.
    for (std::size_t i = 0; i < frame.views.size(); ++i)
      DrawView(frame, frame.views[i], i == 0, width, height, static_cast<float>(worldWidth) / static_cast<float>(width),
               static_cast<float>(worldHeight) / static_cast<float>(height));
    // The scissor test also clips blits, so the last view's rectangle would cut the resolve below.
    glDisable(GL_SCISSOR_TEST);
  }

  // The canvas is drawn after the resolve, at one sample a pixel: text stays crisp and cheap.
  const bool direct = worldWidth == width && worldHeight == height && !quality.fxaa && !quality.postProcessing;
  // A multisampled blit cannot scale, so source and destination rectangles match here and any
  // enlarging is left to the post pass.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_MultisampleTarget.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, direct ? m_ResolveTarget.id() : m_WorldTarget.id());
  glBlitFramebuffer(0, 0, worldWidth, worldHeight, 0, 0, worldWidth, worldHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveTarget.id());
  glViewport(0, 0, width, height);
  if (!direct) {
    m_Post.Draw(m_WorldColour.id(), worldWidth, worldHeight, quality);
    ++m_Stats.drawCalls;
  }
  m_Ui.Draw(frame.ui, width, height, m_Stats);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::DrawView(const RenderFrame& frame, const FrameView& view, bool first, int width, int height,
                        float scaleX, float scaleY) {
  UiRect area = view.viewport;
  if (area.width <= 0.0f || area.height <= 0.0f) area = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  // GL counts from the bottom-left; the frame's rectangles from the top-left. The world picture may
  // be smaller than the frame (resolution scale): viewports shrink with it.
  const int x = static_cast<int>(std::lround(area.x * scaleX));
  // In a 720 pixel high frame, a 180 pixel view at the top (y = 0) starts at 720 - 0 - 180 = 540
  // from the bottom, before scaling.
  const int y = static_cast<int>(std::lround((static_cast<float>(height) - area.y - area.height) * scaleY));
  const int w = std::max(1, static_cast<int>(std::lround(area.width * scaleX)));
  const int h = std::max(1, static_cast<int>(std::lround(area.height * scaleY)));
  glViewport(x, y, w, h);
  // glClear ignores the viewport; the scissor is what keeps this view's clear off its neighbours.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // The whole target was cleared before the first view.
  GLbitfield clear = first ? 0 : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  // A solid colour is cleared even for the first view, as the target starts black. Sky and
  // DepthOnly keep the default mask; the sky itself is painted by the scene pass.
  if (view.clear == ViewClear::SolidColour) {
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  } else if (view.clear == ViewClear::Nothing) {
    clear = 0;
  }
  if (clear != 0) glClear(clear);
  m_Scene.Draw(frame, view, m_Stats);
}

// Does nothing before the first Draw. The picture is stretched to the window, without keeping its
// proportions.
void Renderer::Present(int windowWidth, int windowHeight) {
  if (m_ResolveTarget.id() == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveTarget.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    (windowWidth == m_Width && windowHeight == m_Height) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
}

// Before the first Draw the image is 0 × 0 and nothing is read.
Image Renderer::Capture() {
  Image image(m_Width, m_Height);
  if (m_ResolveTarget.id() == 0) return image;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveTarget.id());
  // Rows are written without padding, matching the width × 4 bytes the flip below steps by.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top.
  const std::size_t row = static_cast<std::size_t>(m_Width) * 4;
  std::vector<std::uint8_t> scratch(row);
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the middle
  // one stays.
  for (int y = 0; y < m_Height / 2; ++y) {
    std::uint8_t* a = image.rgba.data() + y * row;
    std::uint8_t* b = image.rgba.data() + (m_Height - 1 - y) * row;
    std::memcpy(scratch.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, scratch.data(), row);
  }
  return image;
}

}  // namespace client
