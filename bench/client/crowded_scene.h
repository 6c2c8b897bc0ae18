#pragma once
// A tower-defence level's worth of host models in an engine: floor and path tiles, 1 000 agents
// (body and head), 200 towers (base, turret, roof; every fifth shows its range ring), 2 000
// projectiles (every tenth with a trail), 20 burning effects and a HUD canvas — what the client's
// frame builders walk on a busy frame.

namespace host {
class Engine;
}

namespace bench {

struct CrowdedSceneCounts {
  int agents = 1000;
  int towers = 200;
  int projectiles = 2000;
};

// Builds the scene in the engine's active scene and steps one frame so everything has started.
void BuildCrowdedScene(host::Engine& engine, const CrowdedSceneCounts& counts = {});

}  // namespace bench
