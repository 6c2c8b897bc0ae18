/*
 * Renders a RenderFrame into an off-screen picture that can then be shown in a window or read
 * back. Draw sizes the targets, draws the views into a multisampled framebuffer, resolves that
 * into a single-sample texture and puts the UI on top. Present and Capture read only the resolved
 * texture, so they give the picture of the last Draw and work in either order. All three need the
 * GL context that owns the targets to be current.
 */
#include "client/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "client/platform/driver_leaks.h"

namespace client {
namespace {

GlFramebuffer MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}

// Leaves the new buffer bound to GL_RENDERBUFFER. One sample or fewer takes plain storage.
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

// Checks whichever framebuffer is bound at the time, so it has to follow the attachments directly;
// the name serves only the message.
void CheckComplete(const char* name) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error(std::string("the ") + name + " framebuffer is incomplete (status " +
                             std::to_string(status) + ")");
}

}  // namespace

Renderer::Renderer(const RendererOptions& options)
    : m_Options(options),
      m_Sprites(options.spriteDirectory),
      m_Glyphs(options.fonts),
      m_Ui(m_Sprites, m_Glyphs) {}

Renderer::~Renderer() = default;

void Renderer::EnsureTargets(int width, int height) {
  // The id is 0 until the first Draw; after that the targets are rebuilt only when the size
  // changes.
  if (width == m_Width && height == m_Height && m_ResolveTarget.id() != 0) return;
  m_Width = width, m_Height = height;
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 on a driver that allows 4 gives 4, and 0 gives 1. The inner max keeps the
  // upper bound from dropping below the lower, which std::clamp does not permit.
  const GLsizei samples = std::clamp(m_Options.samples, 1, std::max(1, maxSamples));

  m_ResolveColour = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, m_ResolveColour.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  m_ResolveTarget = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveTarget.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_ResolveColour.id(), 0);
  CheckComplete("resolve");

  m_MultisampleColour = MakeRenderbuffer(samples, GL_RGBA8, width, height);
  // Depth and colour must share one sample count, or the framebuffer is incomplete.
  m_DepthStencil = MakeRenderbuffer(samples, GL_DEPTH24_STENCIL8, width, height);
  m_MultisampleTarget = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, m_MultisampleTarget.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_MultisampleColour.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencil.id());
  CheckComplete("scene");
}

void Renderer::Draw(const RenderFrame& frame) {
  const IgnoreDriverLeaks ignore;  // the driver compiles shader variants at the first draws
  // A zero-sized attachment would make the framebuffers incomplete, so an empty frame is drawn as
  // one pixel.
  const int width = std::max(1, frame.width), height = std::max(1, frame.height);
  EnsureTargets(width, height);
  m_Stats = {};

  glBindFramebuffer(GL_FRAMEBUFFER, m_MultisampleTarget.id());
  glViewport(0, 0, width, height);
  // glClear obeys the write masks, so a mask left closed by earlier drawing would leave old depth
  // or stencil values in place.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // What no view covers stays black.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (frame.views.empty()) {
    m_Scene.Draw(frame, frame.WholeView(), m_Stats);
  } else {
    for (std::size_t i = 0; i < frame.views.size(); ++i) DrawView(frame, frame.views[i], i == 0, width, height);
    // The scissor box clips blits and clears as well; left on, it would cut the resolve below down
    // to the last view's area.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
  }

  // The canvas is drawn after the resolve, at one sample a pixel: text stays crisp and cheap.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_MultisampleTarget.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ResolveTarget.id());
  // A multisample resolve requires source and destination rectangles of equal size, so scaling to
  // the window is left to Present.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveTarget.id());
  m_Ui.Draw(frame.ui, width, height, m_Stats);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::DrawView(const RenderFrame& frame, const FrameView& view, bool first, int width, int height) {
  UiRect area = view.viewport;
  if (area.width <= 0.0f || area.height <= 0.0f) area = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  // GL counts from the bottom-left; the frame's rectangles from the top-left.
  const int x = static_cast<int>(std::lround(area.x));
  // In a frame 720 high, an area at y = 20 with height 100 starts at 720 - 20 - 100 = 600 from the
  // bottom.
  const int y = static_cast<int>(std::lround(static_cast<float>(height) - area.y - area.height));
  const int w = std::max(1, static_cast<int>(std::lround(area.width)));
  const int h = std::max(1, static_cast<int>(std::lround(area.height)));
  glViewport(x, y, w, h);
  // glClear ignores the viewport, so the scissor is what keeps this view's clear off its
  // neighbours.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // The whole target was cleared before the first view.
  GLbitfield clear = first ? 0 : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  // Sky and DepthOnly keep the default: depth and stencil are cleared for every view after the
  // first, colour is not. SolidColour adds colour even for the first view, and Nothing drops the
  // clear altogether.
  if (view.clear == ViewClear::SolidColour) {
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  } else if (view.clear == ViewClear::Nothing) {
    clear = 0;
  }
  if (clear != 0) glClear(clear);
  m_Scene.Draw(frame, view, m_Stats);
}

// Stretches the picture over the whole window without keeping its proportions. Equal sizes copy
// pixel for pixel; otherwise linear filtering smooths the scaling. Does nothing before the first
// Draw.
void Renderer::Present(int windowWidth, int windowHeight) {
  if (m_ResolveTarget.id() == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveTarget.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    (windowWidth == m_Width && windowHeight == m_Height) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
}

Image Renderer::Capture() {
  Image image(m_Width, m_Height);
  if (m_ResolveTarget.id() == 0) return image;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveTarget.id());
  // Packs rows without padding, matching Image's layout.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top.
  const std::size_t row = static_cast<std::size_t>(m_Width) * 4;
  std::vector<std::uint8_t> scratch(row);
  // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
  // Going past the middle would swap them back.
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
