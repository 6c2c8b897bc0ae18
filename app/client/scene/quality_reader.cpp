/*
 * Copies the host's current quality level and its separate post-processing switch into a
 * FrameQuality by value, so later option changes don't alter a frame already being built.
 */
#include "client/scene/quality_reader.h"

#include "host/render/render_settings.h"

namespace client {

FrameQuality ReadQuality() {
  const host::QualityLevel& level = host::QualitySettings::current();
  return {.shadowMapSize = level.shadowMapSize,
          .particleBudget = level.particleBudget,
          .resolutionScale = level.resolutionScale,
          .msaaSamples = level.msaaSamples,
          .fxaa = level.fxaa,
          .postProcessing = host::QualitySettings::postProcessing()};
}

}  // namespace client
