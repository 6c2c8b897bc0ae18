/*
 * Translates one SDL event at a time into at most one host event, dropping those the host should
 * not see. Key events go through a lookup from keycode to host key, while pointer positions are
 * scaled and flipped from SDL's top-left origin to a bottom-left one. The only state kept between
 * events is the table of fingers now down, so touch events must be passed in the order SDL
 * delivers them.
 */
#include "client/platform/sdl_input.h"

#include <SDL2/SDL.h>

namespace client {
namespace {

using host::InputEvent;
using host::KeyCode;

struct KeyPair {
  SDL_Keycode sdl;
  KeyCode key;
};

// Keys outside the letter, digit and function-key runs that KeyFromSdl handles by arithmetic. Two
// SDL keys may share one host key, as both Enter keys do.
constexpr KeyPair k_Keys[] = {
    {SDLK_ESCAPE, KeyCode::Escape},     {SDLK_AC_BACK, KeyCode::Escape},  // a phone's back key
    {SDLK_SPACE, KeyCode::Space},       {SDLK_RETURN, KeyCode::Return},     {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},         {SDLK_DELETE, KeyCode::Delete},
    {SDLK_HOME, KeyCode::Home},         {SDLK_END, KeyCode::End},           {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_LSHIFT, KeyCode::LeftShift},  {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},     {SDLK_UP, KeyCode::UpArrow},        {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},    {SDLK_RIGHT, KeyCode::RightArrow},
};

KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

// Takes the centre of the window pixel, scales it to drawable pixels and flips y. With a 1280x720
// window drawn at 2560x1440, the top-left pixel (0, 0) becomes (1, 1439). The max with 1 avoids
// dividing by zero for a window of no size.
glm::vec2 MousePosition(int x, int y, const SurfaceSize& size) {
  const float sx = static_cast<float>(size.drawableWidth) / static_cast<float>(std::max(size.windowWidth, 1));
  const float sy = static_cast<float>(size.drawableHeight) / static_cast<float>(std::max(size.windowHeight, 1));
  return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(size.drawableHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window from its top-left corner, so no window
// size is needed: (0.25, 0.25) on a 1000x2000 surface becomes (250, 1500).
glm::vec2 FingerPosition(float x, float y, const SurfaceSize& size) {
  return {x * static_cast<float>(size.drawableWidth), (1.0f - y) * static_cast<float>(size.drawableHeight)};
}

std::optional<host::MouseButton> ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return host::MouseButton::Left;
    case SDL_BUTTON_RIGHT: return host::MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return host::MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

KeyCode KeyFromSdl(std::int32_t sdlKeycode) {
  // SDL's letters, digits and F1 to F12 each have consecutive codes, so SDLK_c maps to KeyCode::A
  // + 2. This relies on KeyCode listing its own runs in the same order without gaps.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return Offset(KeyCode::A, sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return Offset(KeyCode::Alpha0, sdlKeycode - SDLK_0);
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return Offset(KeyCode::F1, sdlKeycode - SDLK_F1);
  for (const KeyPair& pair : k_Keys)
    if (pair.sdl == sdlKeycode) return pair.key;
  return KeyCode::None;
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event, const SurfaceSize& size) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) return std::nullopt;
      const KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) return std::nullopt;
      return InputEvent::Key(key, event.type == SDL_KEYDOWN);
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent::Move(MousePosition(event.motion.x, event.motion.y, size));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      const auto button = ButtonFromSdl(event.button.button);
      if (!button) return std::nullopt;
      return InputEvent::Button(*button, event.type == SDL_MOUSEBUTTONDOWN,
                                MousePosition(event.button.x, event.button.y, size));
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // A flipped direction means the system has reversed the wheel values, so negating them
      // restores the physical direction.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      return InputEvent::Scroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
    }
    case SDL_FINGERDOWN: {
      const int finger = FingerIndex(event.tfinger.fingerId, true);
      if (finger < 0) return std::nullopt;  // more fingers than a phone tracks
      return InputEvent::Finger(InputEvent::Kind::TouchDown, finger,
                                FingerPosition(event.tfinger.x, event.tfinger.y, size));
    }
    case SDL_FINGERMOTION: {
      // Motion and lift never claim a slot, so a finger turned away at touch-down stays ignored
      // until it lifts, even if a slot frees up meanwhile.
      const int finger = FingerIndex(event.tfinger.fingerId, false);
      if (finger < 0) return std::nullopt;
      return InputEvent::Finger(InputEvent::Kind::TouchMove, finger,
                                FingerPosition(event.tfinger.x, event.tfinger.y, size));
    }
    case SDL_FINGERUP: {
      const int finger = FingerIndex(event.tfinger.fingerId, false);
      if (finger < 0) return std::nullopt;
      ReleaseFinger(finger);
      return InputEvent::Finger(InputEvent::Kind::TouchUp, finger,
                                FingerPosition(event.tfinger.x, event.tfinger.y, size));
    }
    default:
      return std::nullopt;
  }
}

// Finds the slot already held by this finger or, when allocating, claims the lowest free one. With
// fingers 0 and 1 down, lifting 0 makes the next touch 0 while the other stays 1. Returns -1 when
// the finger is unknown or all slots are taken. The used flag has to be tested with the id, since
// a free slot still holds an old or zero id.
int SdlInput::FingerIndex(std::int64_t sdlFinger, bool allocate) {
  for (int i = 0; i < k_MaxFingers; ++i)
    if (m_FingerUsed[i] && m_Fingers[i] == sdlFinger) return i;
  if (!allocate) return -1;
  for (int i = 0; i < k_MaxFingers; ++i)
    if (!m_FingerUsed[i]) {
      m_FingerUsed[i] = true;
      m_Fingers[i] = sdlFinger;
      return i;
    }
  return -1;
}

void SdlInput::ReleaseFinger(int index) { m_FingerUsed[index] = false; }

}  // namespace client
