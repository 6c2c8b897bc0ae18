#pragma once
// How much the renderer spends on a frame: the graphics quality level and the post-processing switch
// as the client draws them (filled from the host's QualitySettings every frame; tests fill it by
// hand). The defaults draw a frame as the renderer did before quality levels existed: full
// resolution, 4× multisampling, contact shadows only, every particle, no post-processing.

namespace client {

struct FrameQuality {
  int shadowMapSize = 0;          // texels along a side of the sun's shadow map; 0 = contact shadows only
  int particleBudget = 0;         // particles drawn at most, thinned evenly over the frame; 0 = all
  float resolutionScale = 1.0f;   // the world is drawn at this fraction of the frame and scaled up
  int msaaSamples = 4;            // 0 or 1 = no multisampling
  bool fxaa = false;              // edge smoothing over the world picture
  bool postProcessing = false;    // colour grading, vignette and a soft bloom over the world picture
};

}  // namespace client
