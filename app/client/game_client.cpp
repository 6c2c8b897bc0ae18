#include "client/game_client.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "client/audio/audio_bridge.h"
#include "client/audio/sound_player.h"
#include "client/platform/desktop_notifications.h"
#include "client/client_log.h"
#include "client/inspector/imgui_layer.h"
#include "client/inspector/inspector.h"
#include "client/platform/gl_window.h"
#include "client/platform/sdl_input.h"
#include "client/scene/scene_view.h"
#include "host/audio/audio_listener.h"
#include "host/core/engine.h"
#include "host/input/input_system.h"
#include "host/navigation/nav_world.h"
#include "host/navigation/navigation_system.h"
#include "host/physics/physics_system.h"
#include "host/platform/application.h"

namespace client {
namespace {

using Clock = std::chrono::steady_clock;

float Milliseconds(Clock::duration d) { return std::chrono::duration<float, std::milli>(d).count(); }

// The window's back buffer, rows top to bottom.
Image ReadBackBuffer(int width, int height) {
  Image image(width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // OpenGL returns the bottom row first, so row y trades places with row height - 1 - y. With an
  // odd height the middle row stays: for 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the window is opaque
  return image;
}

// Longest frame the game is stepped by: after a stall (a breakpoint, a dragged window) the game
// slows down instead of jumping.
constexpr float k_MaxFrameSeconds = 0.1f;

}  // namespace

// Declaration order matters, as members are built from the top and destroyed from the bottom. The
// window and its context outlive the ImGui layer that receives them, and the player outlives the
// bridge that holds a reference to it.
struct GameClient::Parts {
  GlWindow window;
  SceneView view;
  SoundPlayer sound;
  AudioBridge audio{sound};
  SdlInput input;
  ImGuiLayer imgui;
  Inspector inspector;
  TimeControls controls;
  InspectorReadings readings;
  bool inspectorOpen = false;
  std::string titleScene;  // the scene named in the window title

  explicit Parts(const GameClientOptions& o)
      : window(WindowOptions{.width = o.width, .height = o.height, .vsync = o.vsync}),
        view(RendererOptions{.spriteDirectory = (std::filesystem::path(o.contentDirectory) / "sprites").string()}),
        sound(SoundOptions{.directory = (std::filesystem::path(o.contentDirectory) / "audio").string()}),
        imgui(window.window(), window.context()),
        inspectorOpen(o.inspector) {}
};

GameClient::GameClient(const GameClientOptions& options)
    : m_Options(options), m_Parts(std::make_unique<Parts>(options)) {
  int width = 0, height = 0;
  m_Parts->window.DrawableSize(width, height);
  SceneView::SetScreenSize(width, height);
  InstallDesktopNotifications();
  LogInfo(fmt::format("window on \"{}\", OpenGL renderer \"{}\", sound on \"{}\"", m_Parts->window.videoDriver(),
                      m_Parts->window.rendererName(), m_Parts->sound.driver()));
}

GameClient::~GameClient() = default;

int GameClient::Run(host::Engine& engine, const FrameHooks& hooks) {
  Parts& p = *m_Parts;
  // Borrowed only for the length of this call and cleared before returning.
  m_Hooks = &hooks;
  engine.UseWallClock(true);
  // A quit request left from an earlier run would end the loop before its first frame.
  host::Application::ResetQuit();
  p.audio.FindMixers(engine);
  const auto started = Clock::now();
  auto last = started;
  UpdateTitle(engine);
  while (!host::Application::quitRequested()) {
    const auto frameStart = Clock::now();
    // A stall of 2 seconds is passed on as 0.1, so the game loses the other 1.9.
    const float deltaTime = std::min(std::chrono::duration<float>(frameStart - last).count(), k_MaxFrameSeconds);
    last = frameStart;
    if (!HandleEvents(engine)) break;
    RunFrame(engine, deltaTime);
    // Checked after the frame, so even a very short limit gets one frame. Zero or less means no
    // limit.
    if (m_Options.seconds > 0.0 && std::chrono::duration<double>(Clock::now() - started).count() >= m_Options.seconds)
      break;
    // No vsync to wait on (offscreen, or a driver that ignores it): hold to the target frame rate.
    const int target = host::Application::targetFrameRate() > 0 ? host::Application::targetFrameRate() : 60;
    if (p.window.headless() || !m_Options.vsync || host::Application::targetFrameRate() > 0) {
      // The deadline counts from the start of the frame, so the work done is part of the 16.7 ms
      // at 60 Hz. A frame that is already late does not sleep.
      const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(next);
    }
    // Includes the sleep and the swap, so it shows the frame's pace and not just its work.
    p.readings.frameMilliseconds = Milliseconds(Clock::now() - frameStart);
  }

  int status = 0;
  if (!m_Options.screenshot.empty()) {
    // The last frame as the window shows it, the inspector included when it is open.
    if (auto error = WritePng(PresentFrame(engine, true), m_Options.screenshot)) {
      LogError(*error);
      // A screenshot that cannot be written is the one failure reported through the return value.
      status = 1;
    } else {
      LogInfo("wrote " + m_Options.screenshot);
    }
  }
  p.sound.StopAll();
  m_Hooks = nullptr;
  return status;
}

bool GameClient::HandleEvents(host::Engine& engine) {
  Parts& p = *m_Parts;
  host::InputSystem& input = host::InputSystem::Of(engine);
  input.set_mousePresent(true);
  input.set_touchSupported(SDL_GetNumTouchDevices() > 0);
  SurfaceSize surface;
  SDL_GetWindowSize(p.window.window(), &surface.windowWidth, &surface.windowHeight);
  p.window.DrawableSize(surface.drawableWidth, surface.drawableHeight);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
      p.inspectorOpen = !p.inspectorOpen;
      continue;
    }
    if (p.inspectorOpen && p.imgui.ProcessEvent(event)) continue;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
      // The cursor left the window: park it off the screen, so the camera's edge pan stops instead
      // of scrolling on from the last position SDL reported at the border.
      input.Feed(host::InputEvent::Move({-1.0f, -1.0f}));
      continue;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      input.ResetInputAxes();  // keys released while away would otherwise stay held
      continue;
    }
    if (auto translated = p.input.Translate(event, surface)) input.Feed(*translated);
  }
  return true;
}

void GameClient::RunFrame(host::Engine& engine, float deltaTime) {
  Parts& p = *m_Parts;
  int width = 0, height = 0;
  p.window.DrawableSize(width, height);
  width = std::max(width, 1), height = std::max(height, 1);

  SceneView::SetScreenSize(width, height);
  // Inside the engine's render callback: the frame points at the scene's strings and the sound
  // requests are valid only until the frame ends.
  const auto draw = [&] {
    p.view.Draw(engine, width, height);
    p.audio.Play(engine);
  };
  const auto stepStart = Clock::now();
  const bool step = !p.controls.paused || p.controls.stepOnce;
  if (step) {
    if (m_Hooks != nullptr && m_Hooks->beforeStep) m_Hooks->beforeStep(engine);
    // A single step while paused advances one 60 Hz frame, whatever the wall clock did.
    engine.Step(p.controls.paused ? 1.0f / 60.0f : deltaTime, draw);
    p.controls.stepOnce = false;
    // A real F1 never reaches the game (HandleEvents keeps it); one in the host's input came from a
    // --script, and toggles the inspector the same way.
    if (host::InputSystem::Of(engine).GetKeyDown(host::KeyCode::F1)) p.inspectorOpen = !p.inspectorOpen;
    if (m_Hooks != nullptr && m_Hooks->afterStep) m_Hooks->afterStep(engine);
  } else {
    draw();
  }
  p.readings.stepMilliseconds =
      Milliseconds(Clock::now() - stepStart) - p.view.prepareMilliseconds() - p.view.drawMilliseconds();
  p.readings.prepareMilliseconds = p.view.prepareMilliseconds();
  p.readings.drawMilliseconds = p.view.drawMilliseconds();
  p.readings.drawCalls = p.view.renderer().stats().drawCalls;
  p.readings.meshInstances = p.view.renderer().stats().meshInstances;
  const auto* physics = engine.GetSystem<host::PhysicsSystem>();
  p.readings.physicsBodies = physics != nullptr ? physics->bodyCount() : -1;
  p.readings.colliders = physics != nullptr ? physics->colliderCount() : -1;
  auto* navigation = engine.GetSystem<host::NavigationSystem>();
  p.readings.agents = navigation != nullptr ? navigation->world().agentCount() : -1;
  // Game time stopped by the game (a pause menu) keeps sound going: its buttons still click.
  p.sound.SetPaused(p.controls.paused || host::AudioListener::pause());

  PresentFrame(engine, false);
  UpdateTitle(engine);
}

// The order is fixed: the scene, the inspector over it, the optional capture, then the swap.
// Without `capture` the returned image is empty. Run calls this once more for the screenshot,
// which presents again without stepping the game.
Image GameClient::PresentFrame(host::Engine& engine, bool capture) {
  Parts& p = *m_Parts;
  int width = 0, height = 0;
  p.window.DrawableSize(width, height);
  p.view.renderer().Present(width, height);
  if (p.inspectorOpen) {
    p.imgui.BeginFrame();
    p.inspector.Draw(engine, p.readings, p.controls);
    p.imgui.EndFrame();
  }
  Image image;
  // Must precede the swap, after which the back buffer's contents are undefined.
  if (capture) image = ReadBackBuffer(width, height);
  p.window.Swap();
  return image;
}

void GameClient::UpdateTitle(host::Engine& engine) {
  const std::string& scene = engine.activeScene().name();
  // Called every frame, so the title is only set when the scene's name differs from the one shown
  // last.
  if (scene == m_Parts->titleScene) return;
  m_Parts->titleScene = scene;
  SDL_SetWindowTitle(m_Parts->window.window(), fmt::format("Drakeward — {}", scene).c_str());
}

}  // namespace client
