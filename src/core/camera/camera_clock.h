#pragma once
// The frame time the camera moves by: the unscaled frame time, so the view still pans and zooms
// while game time is held or paused, but never more than the real time since the previous engine
// frame. A fast-forwarded display frame runs several engine frames back to back; without the cap
// every one of them would pan the view again, and the camera would race at the game's speed.

namespace Core::Camera {

float CameraFrameTime();

}  // namespace Core::Camera
