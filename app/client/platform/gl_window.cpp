/*
 * Brings up SDL video, a window and a current GL context in one attempt, and makes a second
 * attempt on the offscreen driver if the first fails and no driver was named in the environment. A
 * failed attempt undoes what it started before returning, because the destructor does not run when
 * the constructor throws. The reason for each failure is handed back as text and ends up in the
 * exception.
 */
#include "client/platform/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>

#include "client/client_log.h"
#include "client/platform/driver_leaks.h"

namespace client {
namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

GlWindow::GlWindow(const WindowOptions& options) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = requested != nullptr && *requested != '\0';
  if (!explicitDriver && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

  std::string error;
  if (TryOpen(options, error)) return;
  // A desktop session whose display refuses a GL 3.3 context can still draw frames offscreen.
  if (!explicitDriver && m_Driver != "offscreen") {
    LogWarning("cannot open a GL window on \"" + m_Driver + "\" (" + error + "); trying the offscreen driver");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string offscreenError;
    if (TryOpen(options, offscreenError)) return;
    error += "; offscreen: " + offscreenError;
  }
  throw std::runtime_error("cannot open an OpenGL 3.3 window: " + error);
}

GlWindow::~GlWindow() { Close(); }

bool GlWindow::TryOpen(const WindowOptions& options, std::string& error) {
  const IgnoreDriverLeaks ignore;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video does not start: ") + SDL_GetError();
    // "none" records that SDL video never started, so Close has no subsystem reference to give
    // back.
    m_Driver = "none";
    return false;
  }
  m_Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "unknown";
  // SDL reads these attributes while creating the window and its context, so they must be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (m_Window == nullptr) {
    // The SDL message is copied before Close, whose own SDL calls could replace it.
    error = "driver \"" + m_Driver + "\": " + SDL_GetError();
    Close();
    return false;
  }
  m_Context = SDL_GL_CreateContext(m_Window);
  if (m_Context == nullptr) {
    error = "driver \"" + m_Driver + "\": no GL 3.3 core context: " + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(m_Window, m_Context);
  // Epoxy reports major * 10 + minor, so 3.3 is 33. It asks the current context, hence the
  // MakeCurrent just before.
  if (epoxy_gl_version() < 33) {
    error = "driver \"" + m_Driver + "\": the context is GL " + std::to_string(epoxy_gl_version()) + ", not 3.3";
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return true;
}

// Copes with a half-opened window: the context goes before the window it was made for, then the
// video subsystem. SDL counts subsystem starts, so the quit must match one successful
// SDL_InitSubSystem.
void GlWindow::Close() {
  if (m_Context != nullptr) SDL_GL_DeleteContext(m_Context);
  if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
  if (m_Context != nullptr || m_Window != nullptr || m_Driver != "none") SDL_QuitSubSystem(SDL_INIT_VIDEO);
  m_Context = nullptr;
  m_Window = nullptr;
}

std::string GlWindow::rendererName() const {
  // Needs the context current; glGetString gives null on failure.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr ? name : "unknown";
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(m_Window, m_Context); }
void GlWindow::Swap() { SDL_GL_SwapWindow(m_Window); }
void GlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_Window, &width, &height); }

}  // namespace client
