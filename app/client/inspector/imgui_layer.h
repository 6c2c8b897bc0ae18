#pragma once
// Dear ImGui on the client's window: the SDL2 platform backend and the OpenGL 3 renderer backend.
// One per window; the GL context must be current while it lives.

typedef struct SDL_Window SDL_Window;
typedef union SDL_Event SDL_Event;

namespace client {

class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, void* glContext);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // True when ImGui wants this event for itself (typing in a field, dragging a window), so the
  // game should not also act on it.
  bool ProcessEvent(const SDL_Event& event);
  void BeginFrame();
  void EndFrame();  // draws into the bound framebuffer (the window)

  bool wantsMouse() const;
  bool wantsKeyboard() const;
};

}  // namespace client
