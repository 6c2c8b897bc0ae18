/*
 * Follows a tower-defence level by subscribing to its events once the scene has loaded and logging
 * what they report. The event handlers for winning and losing only store the outcome; AfterFrame
 * prints it, and WantsToStop ends the run after that. BeforeFrame can start the waves, and
 * Finished covers what is left: an outcome not yet printed, or a list of the agents that are still
 * alive. Without a level the frame hooks do nothing.
 */
#include "commands/run_tower_defense.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/health/damageable.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/navigation/nav_mesh_agent.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/nodes/node.h"

namespace drakeward {

namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;

std::string_view ToString(host::NavMeshPathStatus status) {
  switch (status) {
    case host::NavMeshPathStatus::Complete: return "complete";
    case host::NavMeshPathStatus::Partial: return "partial";
    case host::NavMeshPathStatus::Invalid: return "none";
  }
  return "?";
}

class TowerDefenseRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_flag("--start-waves", m_StartWaves, "Press start-wave once a tower-defence level is in Building");
    run.add_flag("--keep-running", m_KeepRunning,
                 "Go on after a tower-defence level's outcome until --seconds have passed");
  }

  void SceneLoaded(host::Engine& engine) override {
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    // Kept as a Ref, so that later hooks can find the level gone and still report.
    m_Level = level;
    host::Log::Info("Level \"{}\": state {}, currency {}, {} home base(s), {} wave(s)", level->entity().name(),
                    ToString(level->levelState()), Currency(*level), level->numberOfHomeBases(),
                    level->waveManager() ? level->waveManager()->totalWaves() : 0);
    level->levelStateChanged.Subscribe([](LevelState from, LevelState to) {
      host::Log::Info("Level state: {} -> {}", ToString(from), ToString(to));
    });
    // Raised inside the frame (the last agent's death sequence, before its loot is paid): noted
    // here, printed once the frame is over.
    level->levelCompleted.Subscribe([this] { m_Outcome = "won"; });
    level->levelFailed.Subscribe([this] { m_Outcome = "lost"; });
    level->homeBaseDestroyed.Subscribe([] { host::Log::Info("A home base was destroyed"); });
    if (TowerDefense::Level::WaveManager* waves = level->waveManager()) {
      // The raw pointer is fine to capture here: waves is the object that raises the event.
      waves->waveChanged.Subscribe([waves] {
        host::Log::Info("Wave {} of {} started", waves->waveNumber(), waves->totalWaves());
      });
      waves->spawningCompleted.Subscribe([] { host::Log::Info("Every wave has spawned"); });
    }
    for (const host::Ref<TowerDefense::Level::PlayerHomeBase>& ref : level->playerHomeBases()) {
      TowerDefense::Level::PlayerHomeBase* base = ref.Get();
      if (!base) continue;
      // The name is copied into the lambda, so it does not depend on the entity later. The minus
      // sign turns a loss into a positive amount: 20 to 15 is logged as a hit for 5.
      base->configuration.damaged.Subscribe([name = base->entity().name()](Core::Health::HealthChangeInfo info) {
        host::Log::Info("Home base \"{}\" hit for {:g}: {:g} -> {:g}", name, -info.healthDifference(), info.oldHealth,
                        info.newHealth);
      });
    }
  }

  void BeforeFrame(host::Engine&) override {
    LevelManager* level = m_Level.Get();
    // Checked every frame because the level may reach Building some time after loading; m_Pressed
    // limits it to one press.
    if (!m_StartWaves || m_Pressed || !level || level->levelState() != LevelState::Building) return;
    m_Pressed = true;
    host::Log::Info("Start wave pressed");
    level->BuildingCompleted();
  }

  void AfterFrame(host::Engine& engine) override {
    const LevelManager* level = m_Level.Get();
    if (!level) return;
    PrintOutcome();
    // The small addition keeps rounding in the summed frame times from delaying a line: 2.9999999
    // counts as second 3. With m_LastSecond starting at 0, the first line comes at second 1.
    const int second = static_cast<int>(std::floor(engine.time().time + 1e-6));
    if (second <= m_LastSecond) return;
    m_LastSecond = second;
    host::Log::Info("Enemies: {}, currency: {}", level->numberOfEnemies(), Currency(*level));
  }

  // Tests m_Printed rather than m_Outcome, so the run cannot stop before its outcome is logged.
  bool WantsToStop(const host::Engine&) const override { return m_Printed && !m_KeepRunning; }

  int Finished(host::Engine& engine) override {
    // Asks whether a level was stored at load, not whether it still exists; one that has since
    // gone is reported further down as "gone".
    if (!m_Level.IsAssigned()) {
      if (m_StartWaves) {
        fmt::print(stderr, "--start-waves: the scene has no TowerDefense.Level.LevelManager\n");
        return 1;
      }
      return 0;
    }
    // Catches an outcome raised after the last AfterFrame; m_Printed keeps it from being printed
    // twice.
    PrintOutcome();
    if (m_Outcome.empty()) {
      const LevelManager* level = m_Level.Get();
      host::Log::Info("No outcome yet: state {}, {} enemies alive", level ? ToString(level->levelState()) : "gone",
                      level ? level->numberOfEnemies() : 0);
      PrintAgentsInPlay(engine);
    }
    // The status does not depend on the outcome: a lost or undecided level also returns 0.
    return 0;
  }

 private:
  // A level without a currency counts as 0.
  static int Currency(const LevelManager& level) { return level.currency() ? level.currency()->currentCurrency() : 0; }

  void PrintOutcome() {
    if (m_Outcome.empty() || m_Printed) return;
    m_Printed = true;
    const LevelManager* level = m_Level.Get();
    host::Log::Info("Outcome: level {} ({} enemies alive, home bases' health {:g}, currency {})", m_Outcome,
                    level ? level->numberOfEnemies() : 0, level ? level->GetAllHomeBasesHealth() : 0.0f,
                    level ? Currency(*level) : 0);
  }

  // What keeps a level from ending: every agent still in play, where it is and what it does.
  static void PrintAgentsInPlay(host::Engine& engine) {
    std::vector<TowerDefense::Agents::Agent*> agents;
    engine.FindObjectsOfType(agents);
    for (const TowerDefense::Agents::Agent* agent : agents) {
      // Dead agents may still be found as objects, but they do not hold the level up.
      if (agent->configuration.isDead()) continue;
      const glm::vec3 p = agent->transform().position();
      const TowerDefense::Nodes::Node* node = agent->currentNode();
      // The path column reads "off" without an enabled navigation agent, "pending" while a path is
      // awaited, and otherwise the path's status.
      const host::NavMeshAgent* nav = agent->navMeshNavMeshAgent();
      host::Log::Info("  Agent \"{}\" at ({:.1f}, {:.1f}, {:.1f}): {}, heading for {}, path {}, health {:g}",
                      agent->entity().name(), p.x, p.y, p.z, TowerDefense::Agents::ToString(agent->state()),
                      node ? fmt::format("node \"{}\"", node->entity().name()) : std::string("no node"),
                      !nav || !nav->enabled() ? "off" : nav->pathPending() ? "pending" : ToString(nav->pathStatus()),
                      agent->configuration.currentHealth());
    }
  }

  bool m_StartWaves = false;
  bool m_KeepRunning = false;
  bool m_Pressed = false;
  bool m_Printed = false;
  int m_LastSecond = 0;
  // Empty until the level is won or lost; PrintOutcome and Finished both use that as their test.
  std::string m_Outcome;
  host::Ref<LevelManager> m_Level;
};

}  // namespace

std::unique_ptr<RunExtension> MakeTowerDefenseRunExtension() { return std::make_unique<TowerDefenseRunExtension>(); }

}  // namespace drakeward
