/*
 * Fast-forwards a tower-defence level and logs its purchases, upgrades, sales and end screen.
 * Loading the scene records the towers already there and subscribes to the game UI and to tower
 * placement. Before each frame the extra engine steps of the chosen speed are run; after each
 * step, extra or normal, Watch compares the records with the live towers and logs the differences.
 * In a scene without a GameUI the extension stays idle.
 */
#include "commands/run_game_ui.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "core/game/level_item.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/ui/text.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/ui/end_game_screen.h"
#include "tower_defense/ui/hud/game_speed_control.h"
#include "tower_defense/ui/hud/game_ui.h"

namespace drakeward {

namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Towers::Tower;
using TowerDefense::UI::EndGameScreen;
using TowerDefense::UI::HUD::GameSpeedControl;
using TowerDefense::UI::HUD::GameUI;
using TowerDefense::UI::HUD::GameUIState;

class GameUiRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_option("--speed", m_Speed, "Fast-forward a tower-defence level: engine frames per frame (1, 2, 4, 8, 16, 32)")
        ->check(CLI::IsMember({1, 2, 4, 8, 16, 32}));
  }

  void SceneLoaded(host::Engine& engine) override {
    m_Engine = &engine;
    GameUI* ui = GameUI::instance();
    // m_GameUI stays unassigned here, and that is what BeforeFrame and Watch test before doing
    // anything.
    if (!ui) return;
    m_GameUI = ui;
    ui->stateChanged.Subscribe([this](GameUIState from, GameUIState to) {
      Print("Game UI: {} -> {}", ToString(from), ToString(to));
    });
    ui->selectionChanged.Subscribe([this](Tower* tower) {
      if (tower) Print("Selected {} at cell ({}, {})", tower->towerName, tower->gridPosition().x, tower->gridPosition().y);
    });
    std::vector<Tower*> towers;
    engine.FindObjectsOfType(towers);
    // Towers that come with the scene are recorded without a line, so they are not reported as
    // bought.
    for (Tower* tower : towers) m_Towers.push_back({tower, tower->towerName, tower->currentLevel()});
    std::vector<EndGameScreen*> screens;
    engine.FindObjectsOfType(screens);
    for (EndGameScreen* screen : screens) m_EndScreens.emplace_back(screen);
    // Towers placed from now on arrive through the class-wide event and are reported after their
    // frame (when the purchase has been paid).
    m_Placed = Tower::placed().Subscribe([this](Tower* tower) { m_NewTowers.push_back(tower); });
  }
  // The placement event is class-wide and can outlive this object; a listener left behind would
  // call into a destroyed extension.
  ~GameUiRunExtension() override {
    if (m_Placed) Tower::placed().Unsubscribe(m_Placed);
  }

  void BeforeFrame(host::Engine& engine) override {
    if (!m_GameUI.IsAssigned()) return;
    // Applied a single time, so a speed chosen later in the game is not overwritten on the next
    // frame. A speed of 1 leaves the control untouched.
    if (!m_SpeedApplied) {
      m_SpeedApplied = true;
      std::vector<GameSpeedControl*> controls;
      engine.FindObjectsOfType(controls);
      if (!controls.empty() && m_Speed != 1) controls.front()->SetSpeed(m_Speed);
    }
    // The frames a fast-forwarded display frame adds, of the step the last frame took.
    const float step = engine.time().unscaledDeltaTime;
    const int steps = GameSpeedControl::StepsPerFrame();
    if (steps != m_LastSteps) {
      Print("Game speed: {}x", steps);
      m_LastSteps = steps;
    }
    // A last frame of no length gives no step to repeat, so only the runner's own step follows.
    if (step <= 0.0f) return;
    // Counts from 1 because the runner takes the last step itself: at 4x, three steps run here and
    // one there. The speed is read again on each turn, so a change made during a step takes effect
    // within the same frame.
    for (int i = 1; i < GameSpeedControl::StepsPerFrame(); ++i) {
      engine.Step(step);
      // Watching after each extra step keeps the currency comparison for sales down to a single
      // step.
      Watch(engine);
    }
  }

  void AfterFrame(host::Engine& engine) override { Watch(engine); }

 private:
  // What the last watch knew of a tower. The name is a copy because it is still printed after the
  // tower is gone.
  struct TowerRecord {
    host::Ref<Tower> tower;
    std::string name;
    int level = 0;
  };

  // Reports go through the run's log, which stamps them with the game time and keeps them out of
  // --quiet runs.
  template <typename... Args>
  void Print(fmt::format_string<Args...> format, Args&&... args) {
    host::Log::Info(format, std::forward<Args>(args)...);
  }
  // Gives 0 when there is no level manager or it has no currency yet.
  static int Currency() {
    const LevelManager* level = LevelManager::instance();
    return level && level->currency() ? level->currency()->currentCurrency() : 0;
  }

  void Watch(host::Engine& engine) {
    if (!m_GameUI.IsAssigned()) return;
    WatchTowers(engine);
    WatchEndScreen(engine);
  }

  void WatchTowers(host::Engine&) {
    for (auto it = m_Towers.begin(); it != m_Towers.end();) {
      Tower* tower = it->tower.Get();
      // A scheduled destroy of either the component or its entity already counts as gone, so the
      // removal is reported without waiting for the object to disappear.
      if (!tower || (tower->IsDestroyScheduled() || tower->entity().IsDestroyScheduled())) {
        // A sale is recognised by currency alone: a rise from 120 to 170 since the last watch
        // reads as sold for 50, while no rise means the tower was lost some other way.
        const int refund = Currency() - m_LastCurrency;
        if (refund > 0) Print("Sold {} for {}; currency {}", it->name, refund, Currency());
        else Print("{} is gone", it->name);
        // erase returns the next record, so the loop must not advance the iterator as well.
        it = m_Towers.erase(it);
        continue;
      }
      // Levels count from 0 in the code and from 1 in the log: a change from 0 to 1 prints level
      // 2.
      if (tower->currentLevel() != it->level) {
        Print("Upgraded {} to level {}; currency {}", it->name, tower->currentLevel() + 1, Currency());
        it->level = tower->currentLevel();
      }
      ++it;
    }
    for (const host::Ref<Tower>& reference : m_NewTowers) {
      Tower* tower = reference.Get();
      // A tower placed and removed again before this watch is never reported as bought.
      if (!tower || tower->IsDestroyScheduled() || tower->entity().IsDestroyScheduled()) continue;
      // Guards against a second record, and a second purchase line, for a tower that is already
      // being watched.
      bool known = false;
      for (const TowerRecord& record : m_Towers) known = known || record.tower.Get() == tower;
      if (known) continue;
      m_Towers.push_back({tower, tower->towerName, tower->currentLevel()});
      Print("Bought {} for {} at cell ({}, {}); currency {}", tower->towerName, tower->purchaseCost(),
            tower->gridPosition().x, tower->gridPosition().y, Currency());
    }
    m_NewTowers.clear();
    // Updated last, because the sale check above needs the value from the previous watch.
    m_LastCurrency = Currency();
  }

  void WatchEndScreen(host::Engine&) {
    // The end screen is reported once; a screen that stays open gives no further lines.
    if (m_EndShown) return;
    for (const host::Ref<EndGameScreen>& reference : m_EndScreens) {
      const EndGameScreen* screen = reference.Get();
      if (!screen || !screen->isShown()) continue;
      m_EndShown = true;
      const host::Text* message = screen->endGameMessageText.Get();
      Print("End screen: \"{}\", {} star(s)", message ? message->text : std::string(), screen->shownStars());
      const TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
      // The stored result is printed only when there is a game manager and it knows a level for
      // the current scene.
      if (const Core::Game::LevelItem* record = game ? game->GetLevelForCurrentScene() : nullptr)
        Print("Result stored for level {} (\"{}\"): best {} star(s)", record->id, record->name,
              game->GetStarsForLevel(record->id));
    }
  }

  int m_Speed = 1;
  bool m_SpeedApplied = false;
  // Starts at 1, so a level played at normal speed prints no speed line.
  int m_LastSteps = 1;
  int m_LastCurrency = 0;
  bool m_EndShown = false;
  host::Engine* m_Engine = nullptr;
  host::Ref<GameUI> m_GameUI;
  std::vector<TowerRecord> m_Towers;
  host::EventToken m_Placed;
  std::vector<host::Ref<Tower>> m_NewTowers;  // placed since the last watch
  std::vector<host::Ref<EndGameScreen>> m_EndScreens;
};

}  // namespace

std::unique_ptr<RunExtension> MakeGameUiRunExtension() { return std::make_unique<GameUiRunExtension>(); }

}  // namespace drakeward
