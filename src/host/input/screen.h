#pragma once
// Screen: the size of the surface the game is drawn on, in pixels. The desktop client sets it from
// its window (and on every resize); headless runs keep the default 1280 × 720. Screen coordinates
// everywhere in the host (mouse, touches, UI rectangles, camera projections) have their origin at
// the bottom-left corner with y up.

namespace host {

class Screen {
 public:
  static constexpr int k_DefaultWidth = 1280;
  static constexpr int k_DefaultHeight = 720;

  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace host
