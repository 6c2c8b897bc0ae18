#pragma once
// An SDL2 window with an OpenGL 3.3 core context (functions through libepoxy).
//
// The video driver is chosen so the same code runs on a desktop and on a machine without a display:
// an explicit SDL_VIDEODRIVER is respected; otherwise, with no DISPLAY or WAYLAND_DISPLAY (or when a
// hidden window is asked for and the default driver fails), SDL's "offscreen" driver is used, which
// with Mesa gives a software (llvmpipe) context through EGL.

#include <memory>
#include <string>

typedef struct SDL_Window SDL_Window;

namespace client {

struct WindowOptions {
  std::string title = "Drakeward";
  int width = 1280;  // pixels
  int height = 720;
  bool visible = true;  // false: a hidden window, for rendering frames to files
  bool resizable = true;
  bool vsync = true;
};

class GlWindow {
 public:
  // Throws std::runtime_error naming the driver and what failed.
  explicit GlWindow(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return m_Window; }
  void* context() const { return m_Context; }
  const std::string& videoDriver() const { return m_Driver; }
  std::string rendererName() const;  // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"

  void MakeCurrent();
  void Swap();
  void DrawableSize(int& width, int& height) const;
  bool headless() const { return m_Driver == "offscreen" || m_Driver == "dummy"; }

 private:
  bool TryOpen(const WindowOptions& options, std::string& error);
  void Close();

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  std::string m_Driver;
};

}  // namespace client
