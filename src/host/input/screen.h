#pragma once
// Screen: the size of the surface the game is drawn on, in pixels. The desktop client sets it from
// its window (and on every resize); headless runs keep the default 1280 × 720. Screen coordinates
// everywhere in the host (mouse, touches, UI rectangles, camera projections) have their origin at
// the bottom-left corner with y up.

namespace host {

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static constexpr int k_DefaultWidth = 1280;
  static constexpr int k_DefaultHeight = 720;

  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // How long the device may stay idle before its screen sleeps; the client keeps the display awake
  // while it is NeverSleep.
  static int sleepTimeout();
  static void set_sleepTimeout(int timeout);
};

}  // namespace host
