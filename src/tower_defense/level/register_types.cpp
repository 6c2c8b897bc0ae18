/*
 * Registers the level types after the physics, render, economy, agent and audio types. Level and
 * tower data refer to each other, so the tower types are registered from inside the guarded block
 * and not with the other groups beforehand. That call comes back into RegisterLevelTypes, which
 * then finds its key already marked and passes over the block.
 */
#include "tower_defense/level/register_types.h"

#include "action_game_framework/audio/register_types.h"
#include "host/content/type_registry.h"
#include "host/physics/register_physics_types.h"
#include "host/render/register_render_types.h"
#include "tower_defense/agents/data/agent_configuration.h"
#include "tower_defense/agents/register_types.h"
#include "tower_defense/economy/register_types.h"
#include "tower_defense/level/level_intro.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/level/spawn_instruction.h"
#include "tower_defense/level/timed_level_intro.h"
#include "tower_defense/level/timed_wave.h"
#include "tower_defense/level/wave.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/towers/register_types.h"

namespace TowerDefense::Level {

void SpawnInstruction::Register(host::TypeRegistry& registry) {
  // A Record and not a Type: this is a plain struct that Wave holds by value in its
  // spawnInstructions, with no Behaviour base.
  registry.Record<SpawnInstruction>("TowerDefense.Level.SpawnInstruction")
      .Field("agentConfiguration", &SpawnInstruction::agentConfiguration)
      .Field("delayToSpawn", &SpawnInstruction::delayToSpawn)
      .Field("startingNode", &SpawnInstruction::startingNode);
}

void RegisterLevelTypes(host::TypeRegistry& registry) {
  host::RegisterPhysicsTypes(registry);
  host::RegisterRenderTypes(registry);
  Economy::RegisterTowerDefenseEconomyTypes(registry);
  Agents::RegisterAgentsTypes(registry);
  ActionGameFramework::Audio::RegisterActionGameFrameworkAudioTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterLevelTypes), [](host::TypeRegistry& r) {
    // Keep each type after those it builds on: SpawnInstruction before the Wave that lists it,
    // Wave before TimedWave, LevelIntro before TimedLevelIntro, and LevelManager after the intro
    // and home base it refers to.
    SpawnInstruction::Register(r);
    Wave::Register(r);
    TimedWave::Register(r);
    WaveManager::Register(r);
    LevelIntro::Register(r);
    TimedLevelIntro::Register(r);
    PlayerHomeBase::Register(r);
    LevelManager::Register(r);
    // A level's towerLibrary names tower templates, so level data needs the towers' types. Their
    // registration registers these first; being marked already, this block does not run twice.
    Towers::RegisterTowersTypes(r);
  });
}

}  // namespace TowerDefense::Level
