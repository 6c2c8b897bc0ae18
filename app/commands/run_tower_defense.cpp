/*
 * Follows the scene's level and prints what happens to it. SceneLoaded finds the level manager and
 * subscribes to its events, BeforeFrame starts the waves once if asked, and AfterFrame prints a
 * regular summary. Winning or losing fills m_Outcome, which WantsToStop tests to let the run end
 * early. In a scene without a level manager nothing is followed, and --start-waves then fails the
 * run.
 */
#include "commands/run_tower_defense.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <string>

#include "core/health/damageable.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/level/wave_manager.h"

namespace drakeward {

namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;

class TowerDefenseRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_flag("--start-waves", m_StartWaves, "Press start-wave once a tower-defence level is in Building");
  }

  void SceneLoaded(host::Engine& engine) override {
    // Set before the first Print, which takes its time stamp from the engine.
    m_Engine = &engine;
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    m_Level = level;
    Print("Level \"{}\": state {}, currency {}, {} home base(s), {} wave(s)", level->entity().name(),
          ToString(level->levelState()), Currency(*level), level->numberOfHomeBases(),
          level->waveManager() ? level->waveManager()->totalWaves() : 0);
    // The handlers below capture this, so the extension has to live for as long as the level can
    // raise its events.
    level->levelStateChanged.Subscribe([this](LevelState from, LevelState to) {
      Print("Level state: {} -> {}", ToString(from), ToString(to));
    });
    level->levelCompleted.Subscribe([this] { Outcome("won"); });
    level->levelFailed.Subscribe([this] { Outcome("lost"); });
    level->homeBaseDestroyed.Subscribe([this] { Print("A home base was destroyed"); });
    if (TowerDefense::Level::WaveManager* waves = level->waveManager()) {
      waves->waveChanged.Subscribe([this, waves] {
        Print("Wave {} of {} started", waves->waveNumber(), waves->totalWaves());
      });
      waves->spawningCompleted.Subscribe([this] { Print("Every wave has spawned"); });
    }
    for (const host::Ref<TowerDefense::Level::PlayerHomeBase>& ref : level->playerHomeBases()) {
      TowerDefense::Level::PlayerHomeBase* base = ref.Get();
      if (!base) continue;
      const std::string name = base->entity().name();
      // The name is copied into the handler, so a hit is reported without going back to the base.
      // The difference is negated: a loss recorded as -3 prints as "hit for 3".
      base->configuration.damaged.Subscribe([this, name](Core::Health::HealthChangeInfo info) {
        Print("Home base \"{}\" hit for {:g}: {:g} -> {:g}", name, -info.healthDifference(), info.oldHealth,
              info.newHealth);
      });
    }
  }

  void BeforeFrame(host::Engine&) override {
    LevelManager* level = m_Level.Get();
    // The level is fetched through its reference each frame because it may be gone by now.
    // m_Pressed limits the press to one, even if the level is still in Building on a later frame.
    if (!m_StartWaves || m_Pressed || !level || level->levelState() != LevelState::Building) return;
    m_Pressed = true;
    // Printed before the call, so this line comes ahead of any state change the call reports.
    Print("Start wave pressed");
    level->BuildingCompleted();
  }

  void AfterFrame(host::Engine& engine) override {
    LevelManager* level = m_Level.Get();
    if (!level) return;
    // Summed frame steps can end just short of a whole second; the small addition makes 2.9999999
    // count as second 3.
    const int second = static_cast<int>(std::floor(engine.time().time + 1e-6));
    // Second 0 prints nothing, since m_LastSecond starts at 0. A step from 1.9 to 4.1 gives one
    // line, for second 4.
    if (second <= m_LastSecond) return;
    m_LastSecond = second;
    Print("Enemies: {}, currency: {}", level->numberOfEnemies(), Currency(*level));
  }

  bool WantsToStop(const host::Engine&) const override { return !m_Outcome.empty(); }

  int Finished(host::Engine&) override {
    // Separates a scene where no level was found from one whose level has since gone, which is
    // reported as "gone" below.
    if (!m_Level.IsAssigned()) {
      if (m_StartWaves) {
        fmt::print(stderr, "--start-waves: the scene has no TowerDefense.Level.LevelManager\n");
        return 1;
      }
      return 0;
    }
    if (m_Outcome.empty()) {
      const LevelManager* level = m_Level.Get();
      Print("No outcome yet: state {}, {} enemies alive", level ? ToString(level->levelState()) : "gone",
            level ? level->numberOfEnemies() : 0);
    }
    return 0;
  }

 private:
  template <typename... Args>
  void Print(fmt::format_string<Args...> format, Args&&... args) {
    const double time = m_Engine ? m_Engine->time().time : 0.0;
    fmt::print("[{:7.2f}] {}\n", time, fmt::format(format, std::forward<Args>(args)...));
  }
  // A level without a currency object counts as 0.
  static int Currency(const LevelManager& level) { return level.currency() ? level.currency()->currentCurrency() : 0; }

  void Outcome(const char* outcome) {
    m_Outcome = outcome;
    const LevelManager* level = m_Level.Get();
    Print("Outcome: level {} ({} enemies alive, home bases' health {:g}, currency {})", outcome,
          level ? level->numberOfEnemies() : 0, level ? level->GetAllHomeBasesHealth() : 0.0f,
          level ? Currency(*level) : 0);
  }

  bool m_StartWaves = false;
  bool m_Pressed = false;
  int m_LastSecond = 0;
  // Empty until the level is won or lost. Once filled it lets the run end and suppresses the "No
  // outcome yet" line.
  std::string m_Outcome;
  host::Engine* m_Engine = nullptr;
  host::Ref<LevelManager> m_Level;
};

}  // namespace

std::unique_ptr<RunExtension> MakeTowerDefenseRunExtension() { return std::make_unique<TowerDefenseRunExtension>(); }

}  // namespace drakeward
