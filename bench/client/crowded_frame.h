#pragma once
// A frame the size of a busy tower-defence level: ground and path tiles, 1 000 agents, 200 towers,
// 2 000 projectiles, effects, range rings and a HUD.

#include "client/render/render_frame.h"

namespace bench {

client::RenderFrame MakeCrowdedFrame(int width, int height, float time);

}  // namespace bench
