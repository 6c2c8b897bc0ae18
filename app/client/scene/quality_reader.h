#pragma once
// The host's graphics quality level and post-processing switch as the renderer draws them, read
// every frame so a change in the options shows on the next frame.

#include "client/render/frame_quality.h"

namespace client {

FrameQuality ReadQuality();

}  // namespace client
