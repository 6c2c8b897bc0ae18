#include "core/camera/camera_clock.h"

#include <algorithm>
#include <cstdint>

#include "host/core/time.h"

namespace Core::Camera {

float CameraFrameTime() {
  // Computed once per engine frame, so the rig and the schemes read the same value.
  static std::uint64_t s_Frame = ~std::uint64_t{0};
  static float s_LastRealtime = 0.0f;
  static float s_FrameTime = 0.0f;
  const std::uint64_t frame = host::Time::frameCount();
  if (frame == s_Frame) return s_FrameTime;
  const float unscaled = host::Time::unscaledDeltaTime();
  const float now = host::Time::realtimeSinceStartup();
  const float real = now - s_LastRealtime;
  // A clock that went back (a new engine, a test that set it) or jumped on a first frame: trust the
  // engine's frame time.
  s_FrameTime = (s_Frame == ~std::uint64_t{0} || real < 0.0f) ? unscaled : std::min(unscaled, real);
  s_Frame = frame;
  s_LastRealtime = now;
  return s_FrameTime;
}

}  // namespace Core::Camera
