/*
 * Runs the built-in dragon pilot in a level and turns the level's events into printed lines and an
 * exit status. Loading the scene attaches the pilot and subscribes to the level manager, whose
 * completed and failed events both end in Outcome. Outcome stores the result and its time once;
 * from that time the per-frame hook collects the reward and WantsToStop ends the run. Finished
 * then compares the stored result with the pilot's mode.
 */
#include "commands/run_autopilot.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "core/health/damageable_behaviour.h"
#include "game/checkpoints/star.h"
#include "game/checkpoints/thing.h"
#include "game/creature/creature_combat.h"
#include "game/creature/dragon_autopilot.h"
#include "game/creature/trigger_pickup.h"
#include "game/level_manager_new.h"
#include "game/my_end_game_screen.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/creature/creature_controller.h"
#include "host/ui/canvas.h"
#include "host/ui/text.h"
#include "play_state/game_manager.h"
#include "play_state/runner/road_manager.h"

namespace drakeward {

namespace {

// Text rather than a number, because it is fed to the option parser as if it had been typed.
constexpr const char* k_LongestRun = "600";   // seconds, when --seconds is not given
// Must stay longer than k_ClaimAfter, or a `run` would stop before the reward is collected.
constexpr double k_AfterOutcome = 3.0;         // seconds the run goes on after the outcome
constexpr double k_ClaimAfter = 1.0;           // seconds after the outcome the pilot collects the reward

class AutopilotRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    // Only `run` stops at the outcome; in `play` and `render`, --seconds keeps its own meaning.
    m_IsRun = run.get_name() == "run";
    // The lookup happens once, here, so --seconds has to be registered on the subcommand before
    // this method runs. A null result turns lengthen into a no-op.
    CLI::Option* seconds = m_IsRun ? run.get_option_no_throw("--seconds") : nullptr;
    const auto lengthen = [seconds](bool) {
      // The driver's --seconds is read first; a pilot run without it lasts until its outcome.
      if (seconds && seconds->count() == 0) {
        // add_result only stores the text; run_callback converts it and writes the bound variable.
        // The stored result also raises count() to 1, so giving both pilot flags does not add a
        // second value.
        seconds->add_result(std::string(k_LongestRun));
        seconds->run_callback();
      }
    };
    run.add_flag("--autopilot", m_Fly, "Fly a dragon level with the built-in pilot and print its events")
        ->each([lengthen](const std::string&) { lengthen(true); });
    run.add_flag("--idle-pilot", m_Idle, "Leave the dragon idle in a dragon level (the countdown loses it)")
        ->each([lengthen](const std::string&) { lengthen(true); });
  }

  void SceneLoaded(host::Engine& engine) override {
    if (!m_Fly && !m_Idle) return;
    // Clearing both flags also makes Finished return 0. With a flag still set, the missing pilot
    // would count as a failure.
    if (Kestrane::RoadManager::Instance()) {
      // A runner track: the runner pilot (run_runner_pilot.h) plays this scene.
      m_Fly = m_Idle = false;
      return;
    }
    // Set before the first Print, which takes its time stamp from the engine.
    m_Engine = &engine;
    m_Pilot = std::make_unique<DragonAutopilot>(m_Idle ? DragonAutopilot::Mode::Idle : DragonAutopilot::Mode::Fly);
    // Dropping the pilot after a failed attach switches AfterFrame off and makes Finished return
    // 1, since a pilot was asked for and could not fly.
    if (!m_Pilot->Attach(engine)) {
      Print("No dragon in this scene: the pilot has nothing to fly");
      m_Pilot.reset();
      return;
    }
    LevelManagerNew* level = LevelManagerNew::instance();
    std::vector<Thing*> things;
    std::vector<Star*> stars;
    std::vector<CreatureCombat*> fighters;
    engine.FindObjectsOfType(things);
    engine.FindObjectsOfType(stars);
    engine.FindObjectsOfType(fighters);
    // One of the fighters is the dragon itself, singled out in the loop below, so 4 fighters found
    // are printed as 3 enemies.
    Print("Dragon level: {} checkpoint(s), {} star(s), {} enemy(ies); pilot {}", things.size(), stars.size(),
          fighters.size() - 1, m_Idle ? "idle" : "flying");
    for (Thing* thing : things) WatchPickup(thing->entity(), "Checkpoint");
    for (Star* star : stars) WatchPickup(star->entity(), "Star");
    for (CreatureCombat* fighter : fighters) {
      // The name is copied into the listener, so the line printed at the death does not need to
      // read the entity again.
      const std::string name = fighter->entity().name();
      if (&fighter->entity() == &m_Pilot->dragon()->entity()) {
        fighter->onDied.AddListener([this] { Print("The dragon was killed"); });
        continue;
      }
      fighter->onDied.AddListener([this, name] { Print("{} defeated", name); });
    }
    // This event belongs to the class and not to an object of the scene, so its token is kept for
    // Finished to unsubscribe. It passes the new state first and the old one second, the reverse
    // of levelStateChanged below.
    m_GameStateToken = Kestrane::GameManager::GameStateChanged.Subscribe(
        [this](Kestrane::GameState now, Kestrane::GameState before) {
          Print("Play state: {} -> {}", Kestrane::ToString(before), Kestrane::ToString(now));
        });
    // Without a level manager nothing can set m_Won: a `run` then never stops early on the pilot's
    // account, and Finished reports the level as not decided.
    if (!level) {
      Print("No LevelManagerNew in this scene");
      return;
    }
    m_Level = level;
    level->levelStateChanged.Subscribe([this](MyLevelState from, MyLevelState to) {
      Print("Level state: {} -> {}", ToString(from), ToString(to));
    });
    level->numberOfEnemiesChanged.Subscribe([this](int count) { Print("Enemies to defeat: {}", count); });
    level->levelCompleted.Subscribe([this] { Outcome(true); });
    level->levelFailed.Subscribe([this] { Outcome(false); });
  }

  void AfterFrame(host::Engine& engine) override {
    if (!m_Pilot || !m_Level) return;
    // With an outcome at 42.0 s, the reward is collected on the first frame at or after 43.0 s,
    // and WantsToStop turns true from 45.0 s. Both delays count unscaled time.
    if (m_OutcomeAt && !m_Claimed && engine.time().unscaledTime >= *m_OutcomeAt + k_ClaimAfter) ClaimReward(engine);
    // At the default step of 1/60 s, 600 frames are one status line per 10 s. Health prints as 0
    // when the dragon has no DamageableBehaviour.
    if (host::CreatureController* dragon = m_Pilot->dragon(); dragon && engine.time().frameCount % 600 == 0) {
      const auto* health = dragon->entity().GetComponent<Core::Health::DamageableBehaviour>();
      Print("Dragon at ({:.0f}, {:.0f}, {:.0f}), health {:.0f}, mana {:.0f}", dragon->transform().position().x,
            dragon->transform().position().y, dragon->transform().position().z,
            health ? health->configuration.currentHealth() : 0.0f, dragon->mana());
    }
  }

  bool WantsToStop(const host::Engine& engine) const override {
    return m_OutcomeAt && engine.time().unscaledTime >= *m_OutcomeAt + k_AfterOutcome;
  }

  // A run that used neither flag must not be failed by this feature, hence the early 0.
  int Finished(host::Engine&) override {
    if (!m_Fly && !m_Idle) return 0;
    if (!m_Pilot) return 1;
    m_Pilot->Detach();
    if (m_GameStateToken) Kestrane::GameManager::GameStateChanged.Unsubscribe(*m_GameStateToken);
    // Flying wants a win (true == true) and idling wants a loss (false == false). An undecided
    // level is never the wanted result.
    const bool wanted = m_Won.has_value() && *m_Won == m_Fly;
    Print("Pilot {}: the level was {}", m_Idle ? "idle" : "flying", !m_Won ? "not decided" : *m_Won ? "won" : "lost");
    return wanted || !m_IsRun ? 0 : 1;  // a picture or a window session has no outcome to prove
  }

 private:
  template <typename... Args>
  void Print(fmt::format_string<Args...> format, Args&&... args) {
    const double time = m_Engine ? m_Engine->time().time : 0.0;
    fmt::print("[{:7.2f}] {}\n", time, fmt::format(format, std::forward<Args>(args)...));
  }

  // Entities without a TriggerPickup are passed over silently. The listener may keep the bare kind
  // pointer because the callers pass string literals, which live as long as the program.
  void WatchPickup(host::Entity& entity, const char* kind) {
    if (auto* pickup = entity.GetComponent<TriggerPickup>()) {
      const std::string name = entity.name();
      pickup->onPickedUp.AddListener([this, name, kind] { Print("{} \"{}\" taken", kind, name); });
    }
  }

  void Outcome(bool won) {
    // The first outcome stands; a later completed or failed event changes neither the result nor
    // the time the delays count from.
    if (m_Won) return;
    m_Won = won;
    m_OutcomeAt = m_Engine->time().unscaledTime;
    Print("Level {}", won ? "won" : "lost");
    std::vector<MyEndGameScreen*> screens;
    m_Engine->FindObjectsOfType(screens);
    for (MyEndGameScreen* screen : screens) {
      // The screen opens in the same raise, after this listener when it subscribed later.
      m_Screen = screen;
    }
  }

  // Reports what the end screen shows, then presses its reward button as a player would.
  void ClaimReward(host::Engine&) {
    // Set before the screen is looked up, so a scene without an end screen prints its line once
    // instead of on every later frame.
    m_Claimed = true;
    MyEndGameScreen* screen = m_Screen.Get();
    if (!screen) {
      Print("No end screen in this scene");
      return;
    }
    const host::Entity* root = screen->EndGameScreen.Get();
    const host::Text* title = screen->endGameMessageText.Get();
    const host::Canvas* next = screen->nextLevelButton.Get();
    Print("End screen {}: \"{}\", {} star(s){}", root && root->activeInHierarchy() ? "open" : "closed",
          title ? title->text : std::string(), screen->CalculateFinalScore(),
          next && next->entity().activeInHierarchy() ? ", next level offered" : "");
    TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
    // Read before the button is pressed so the gain can be shown: 100 before and 150 after prints
    // 50 gold, gold now 150.
    const int before = game ? game->GetCurrency() : 0;
    screen->GiveReward();
    if (game) Print("Reward collected: {} gold (gold now {})", game->GetCurrency() - before, game->GetCurrency());
  }

  bool m_Fly = false;
  bool m_Idle = false;
  bool m_IsRun = false;
  // Not owned. Null until SceneLoaded finds a pilot flag set; Print copes with null, and Outcome
  // is only subscribed after it is set.
  host::Engine* m_Engine = nullptr;
  std::unique_ptr<DragonAutopilot> m_Pilot;
  host::Ref<LevelManagerNew> m_Level;
  std::optional<host::EventToken> m_GameStateToken;
  // Empty while the level is undecided, which Finished tells apart from a loss.
  std::optional<bool> m_Won;
  std::optional<double> m_OutcomeAt;
  host::Ref<MyEndGameScreen> m_Screen;
  bool m_Claimed = false;
};

}  // namespace

std::unique_ptr<RunExtension> MakeAutopilotRunExtension() { return std::make_unique<AutopilotRunExtension>(); }

}  // namespace drakeward
