/*
 * Holds the screen state in file-level variables that the static accessors share without locking.
 */
#include "host/input/screen.h"

#include <algorithm>

namespace host {
namespace {
int s_Width = Screen::k_DefaultWidth;
int s_Height = Screen::k_DefaultHeight;
float s_Dpi = 96.0f;
int s_SleepTimeout = SleepTimeout::SystemSetting;
}  // namespace

int Screen::width() { return s_Width; }
int Screen::height() { return s_Height; }
float Screen::dpi() { return s_Dpi; }
void Screen::SetSize(int width, int height) {
  // Both sides are at least 1: a size of 0 x 0 is stored as 1 x 1, so dividing by either is
  // defined.
  s_Width = std::max(1, width);
  s_Height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { s_Dpi = dpi; }
int Screen::sleepTimeout() { return s_SleepTimeout; }
void Screen::set_sleepTimeout(int timeout) { s_SleepTimeout = timeout; }

}  // namespace host
