#pragma once
// SdlInput: turns SDL events into the host's input events.
//  - Keys go by what the key is labelled (SDL keycodes), so "p" is the key marked P on any layout;
//    auto-repeat is dropped (the host reports presses, not characters). Keys the host has no name for
//    are ignored.
//  - Mouse positions and touches become screen pixels of the drawn surface with the origin at the
//    bottom-left, y up, as host/input expects (window coordinates are scaled to the drawable size, so
//    a high-DPI window reports the pixels the game draws).
//  - SDL's mouse events made up from touches are dropped: the host simulates the mouse from the first
//    finger itself. SDL's finger ids become small numbers, 0 for the first finger down, reused once
//    the finger lifts, as a phone reports them.
//  - The wheel gives notches, +y away from the user whatever the system's scroll direction.

#include <array>
#include <cstdint>
#include <optional>

#include "host/input/input_event.h"

typedef union SDL_Event SDL_Event;

namespace client {

struct SurfaceSize {
  int windowWidth = 1, windowHeight = 1;      // SDL window coordinates (mouse events)
  int drawableWidth = 1, drawableHeight = 1;  // pixels drawn (the host's screen)
};

// The host key a SDL keycode stands for, or KeyCode::None.
host::KeyCode KeyFromSdl(std::int32_t sdlKeycode);

class SdlInput {
 public:
  // The host event this SDL event stands for, or nothing when the game has no use for it.
  std::optional<host::InputEvent> Translate(const SDL_Event& event, const SurfaceSize& size);

 private:
  int FingerIndex(std::int64_t sdlFinger, bool allocate);
  void ReleaseFinger(int index);

  static constexpr int k_MaxFingers = 10;
  std::array<std::int64_t, k_MaxFingers> m_Fingers{};
  std::array<bool, k_MaxFingers> m_FingerUsed{};
};

}  // namespace client
