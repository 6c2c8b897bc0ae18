/*
 * Drives a runner scene through the engine's frame hooks: events from the game's classes record
 * when runs start, crash and end, and the hooks act on those records. SceneLoaded subscribes and
 * activates the pilot; in a scene without a road the frame hooks return at once. BeforeFrame
 * presses buttons through the UI manager and writes a steering value to the input manager,
 * AfterFrame reports progress, and Finished unsubscribes and judges the run by its counters. Waits
 * are measured in unscaled time, while printed stamps use game time.
 */
#include "commands/run_runner_pilot.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/physics/box_collider.h"
#include "host/physics/collider.h"
#include "host/ui/text.h"
#include "play_state/coin_manager.h"
#include "play_state/game_manager.h"
#include "play_state/play_services.h"
#include "play_state/runner/input_manager.h"
#include "play_state/runner/obstacle_controller.h"
#include "play_state/runner/part_of_road_manager.h"
#include "play_state/runner/plane_controller.h"
#include "play_state/runner/player_controller.h"
#include "play_state/runner/road_manager.h"
#include "play_state/score_manager.h"
#include "play_state/share_ui_controller.h"
#include "play_state/ui_manager.h"

namespace drakeward {

namespace {

using Kestrane::GameManager;
using Kestrane::GameState;

constexpr double k_ReportEvery = 5.0;     // seconds between progress lines
constexpr double k_PlayAgainFor = 3.0;    // seconds the restarted run plays before the session ends
constexpr double k_PressRestartAfter = 2.0;  // seconds after game over (the screen shows after 1)
constexpr float k_LookAhead = 14.0f;      // units ahead the pilot looks for obstacles
constexpr float k_Clearance = 0.15f;      // margin kept from an obstacle's side

class RunnerPilotRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    // The flag is looked up, not added, so it must already be registered on the command; otherwise
    // the pointer stays null and the pilot does not activate.
    m_Autopilot = run.get_option_no_throw("--autopilot");
    run.add_option("--runner-dodge", m_DodgeSeconds,
                   "Runner autopilot: seconds it steers round obstacles before it steers into one")
        ->capture_default_str();
  }

  void SceneLoaded(host::Engine& engine) override {
    if (!m_Autopilot || m_Autopilot->count() == 0 || !Kestrane::RoadManager::Instance()) return;
    m_Engine = &engine;
    m_Active = true;
    // The recording service is installed only where none is set. It is a member of this object, so
    // Finished takes it out again, but only if it is still the current one.
    if (!Kestrane::PlayServices::share()) Kestrane::PlayServices::set_share(&m_Share);
    Print("Runner: pilot on; it dodges for {:.0f} s, then steers into an obstacle", m_DodgeSeconds);
    // The three events are static and their lambdas hold this, so the tokens are kept for Finished
    // to unsubscribe.
    m_StateToken = GameManager::GameStateChanged.Subscribe([this](GameState now, GameState before) {
      Print("Play state: {} -> {}", Kestrane::ToString(before), Kestrane::ToString(now));
      OnState(now);
    });
    m_DiedToken = Kestrane::PlayerController::PlayerDied.Subscribe([this] { OnCrash(); });
    m_CoinToken = Kestrane::CoinManager::CoinsUpdated.Subscribe([this](int) { ++m_RunCoins; });
  }

  void BeforeFrame(host::Engine& engine) override {
    if (!m_Active) return;
    const double now = engine.time().unscaledTime;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // m_PressedPlay is set only once a UI manager was found, so a missing one is looked for again
    // next frame and PLAY is pressed once.
    if (manager->gameState() == GameState::Prepare && !m_PressedPlay && now > 0.5) {
      if (Kestrane::UIManager* ui = engine.FindObjectOfType<Kestrane::UIManager>()) {
        Print("Start screen: pressing PLAY");
        ui->StartGame();
        m_PressedPlay = true;
      }
    }
    if (manager->gameState() == GameState::Playing) Steer(now);
    // A game over at 12.0 s gets its press on the first frame at or after 14.0 s.
    if (m_GameOverAt && !m_PressedRestart && now >= *m_GameOverAt + k_PressRestartAfter) PressRestart(engine);
  }

  void AfterFrame(host::Engine& engine) override {
    if (!m_Active || !m_RunStartedAt) return;
    const double now = engine.time().unscaledTime;
    if (now < m_NextReport) return;
    // Counted from this frame, not from the missed deadline, so a long frame is not followed by a
    // burst of reports.
    m_NextReport = now + k_ReportEvery;
    const Kestrane::PlayerController* player = Character();
    const Kestrane::ScoreManager* score = Kestrane::ScoreManager::Instance();
    const Kestrane::CoinManager* coins = Kestrane::CoinManager::Instance();
    if (player && !player->crashed())
      Print("Runner at z {:.0f}, speed {:.1f}, score {}, coins {}", player->transform().position().z, player->speed,
            score ? score->Score() : 0, coins ? coins->Coins() : 0);
  }

  bool WantsToStop(const host::Engine& engine) const override {
    // False until the restarted run plays; if that begins at 30.0 s, the session ends from 33.0 s
    // on.
    return m_SecondRunAt && engine.time().unscaledTime >= *m_SecondRunAt + k_PlayAgainFor;
  }

  int Finished(host::Engine&) override {
    if (!m_Active) return 0;
    if (Kestrane::PlayServices::share() == &m_Share) Kestrane::PlayServices::set_share(nullptr);
    GameManager::GameStateChanged.Unsubscribe(m_StateToken);
    Kestrane::PlayerController::PlayerDied.Unsubscribe(m_DiedToken);
    Kestrane::CoinManager::CoinsUpdated.Unsubscribe(m_CoinToken);
    // Exactly one crash and one game over are required, so a second crash in the seconds after the
    // restart fails the run too. A start score of -1, meaning no ScoreManager was found, also
    // fails.
    const bool ok = m_PressedPlay && m_Crashes == 1 && m_GameOvers == 1 && m_SecondRunAt && m_SecondRunStartScore == 0;
    Print("Runner pilot: {} crash(es), {} game over(s), restart {}: {}", m_Crashes, m_GameOvers,
          m_SecondRunAt ? "played" : "not reached", ok ? "the mode ran from start to restart" : "the run did not complete");
    return ok ? 0 : 1;
  }

 private:
  template <typename... Args>
  void Print(fmt::format_string<Args...> format, Args&&... args) {
    const double time = m_Engine ? m_Engine->time().time : 0.0;
    fmt::print("[{:7.2f}] {}\n", time, fmt::format(format, std::forward<Args>(args)...));
  }

  static Kestrane::PlayerController* Character() {
    GameManager* manager = GameManager::Instance();
    // Null without a GameManager or when its controller is of another type, so callers check the
    // result.
    return manager ? dynamic_cast<Kestrane::PlayerController*>(manager->playerController.Get()) : nullptr;
  }

  void OnState(GameState now) {
    const double time = m_Engine->time().unscaledTime;
    if (now == GameState::Playing) {
      // Each change to Playing restarts the dodging clock, the report timer and the coin count.
      m_RunStartedAt = time;
      m_NextReport = time + k_ReportEvery;
      m_RunCoins = 0;
      const Kestrane::ScoreManager* score = Kestrane::ScoreManager::Instance();
      // Only the first Playing after the RESTART press is recorded as the second run; later ones
      // leave its time and score alone.
      if (m_PressedRestart && !m_SecondRunAt) {
        m_SecondRunAt = time;
        m_SecondRunStartScore = score ? score->Score() : -1;
        Print("Restarted run playing, score {}, best score {}", m_SecondRunStartScore, score ? score->HighScore() : 0);
      }
    } else if (now == GameState::GameOver) {
      ++m_GameOvers;
      m_GameOverAt = time;
    }
  }

  void OnCrash() {
    ++m_Crashes;
    const Kestrane::PlayerController* player = Character();
    const Kestrane::ScoreManager* score = Kestrane::ScoreManager::Instance();
    Print("Crash at z {:.1f} (speed {:.1f}): score {}, {} coin(s) this run", player ? player->transform().position().z : 0.0f,
          player ? player->speed : 0.0f, score ? score->Score() : 0, m_RunCoins);
  }

  void PressRestart(host::Engine& engine) {
    // Set before RestartGame, so a Playing event raised inside that call already counts as the
    // restarted run. It also stays set when no UI manager is found, so the press is not retried
    // every frame.
    m_PressedRestart = true;
    Kestrane::UIManager* ui = engine.FindObjectOfType<Kestrane::UIManager>();
    if (!ui) {
      Print("No play-state screens in this scene");
      return;
    }
    const Kestrane::ScoreManager* score = Kestrane::ScoreManager::Instance();
    const host::Entity* over = ui->restartBtn.Get();
    const host::Entity* badge = ui->newBestScore.Get();
    const host::Entity* share = ui->shareUI.Get();
    Print("Game over screen {}: score {}, best score {}{}{}", over && over->activeInHierarchy() ? "shown" : "not shown",
          score ? score->Score() : 0, score ? score->HighScore() : 0,
          badge && badge->activeInHierarchy() ? ", NEW BEST SCORE!" : "", share && share->activeInHierarchy() ? ", share panel open" : "");
    // Sharing comes before RESTART, while the game-over screen is still up, and the message is
    // read after Share to print what the panel then holds.
    if (Kestrane::ShareUIController* panel = ui->shareUIController.Get(); panel && share && share->activeInHierarchy()) {
      panel->Share();
      const host::Text* message = panel->messageText.Get();
      Print("Share pressed: \"{}\"", message ? message->text : std::string());
    }
    Print("Pressing RESTART");
    ui->RestartGame();
  }

  // Steers towards the clearest lane in front (or, past the dodging time, into the next obstacle).
  void Steer(double now) {
    Kestrane::PlayerController* player = Character();
    Kestrane::InputManager* input = Kestrane::InputManager::Instance();
    const Kestrane::RoadManager* road = Kestrane::RoadManager::Instance();
    if (!player || !input || !road || player->crashed()) return;
    const glm::vec3 at = player->transform().position();
    // How far the character's centre may move to either side of x = 0: a tunnel 6 wide and a
    // character 1 wide give 2.5. A character wider than the tunnel gets 0.
    const float half = std::max(0.0f, road->tunnelWidth / 2 - player->sizeX / 2);
    // What can hit: the character's collider, not its model's size.
    const host::Collider* body = player->entity().GetComponent<host::Collider>();
    const glm::vec3 reach = body ? body->bounds().extents : glm::vec3(player->sizeX / 2, player->sizeY / 2, 0.5f);
    // Ramming is for the first run only; once RESTART is pressed the pilot goes back to dodging,
    // so the second run can last until the session ends.
    const bool ram = m_RunStartedAt && now - *m_RunStartedAt > m_DodgeSeconds && !m_PressedRestart;
    if (ram && !m_Ramming) {
      m_Ramming = true;
      Print("Pilot steers into the next obstacle");
    }
    std::array<float, 9> lanes{};
    // Nine evenly spaced positions from -half to +half: with half at 2.5 they are 0.625 apart, and
    // the fifth is the middle.
    for (std::size_t i = 0; i < lanes.size(); ++i) lanes[i] = -half + 2 * half * static_cast<float>(i) / (lanes.size() - 1);
    float bestLane = at.x, bestCost = 1e9f;
    for (float lane : lanes) {
      // A small charge for sideways travel, 0.4 for a lane 2 units away, makes the nearest of
      // several equally free lanes win.
      float cost = std::abs(lane - at.x) * 0.2f;
      for (const auto& segmentRef : road->segments()) {
        const Kestrane::PartOfRoadManager* segment = segmentRef.Get();
        const Kestrane::PlaneController* floor = segment ? segment->floor() : nullptr;
        const host::Entity* item = floor ? floor->currentItem() : nullptr;
        if (!item || !item->activeInHierarchy()) continue;
        const float ahead = item->transform().position().z - at.z;
        // An item up to 1 unit behind still counts, so the pilot does not cut back into an
        // obstacle it is just passing.
        if (ahead < -1.0f || ahead > k_LookAhead) continue;
        const host::Collider* collider = item->GetComponent<host::Collider>();
        if (!collider) continue;
        host::Bounds bounds = collider->bounds();
        const auto* spinner = item->GetComponent<Kestrane::ObstacleContrller>();
        const auto* box = dynamic_cast<const host::BoxCollider*>(collider);
        if (spinner && spinner->isRotate && box) {
          // A spinning obstacle sweeps a disc as wide as its box's diagonal: keep clear of all of it.
          const glm::vec3 size = box->size() * item->transform().lossyScale();
          // A box 3 by 4 in x and y has a diagonal of 5 and so sweeps 2.5 to each side; the depth
          // along z is left as it was.
          const float sweep = 0.5f * glm::length(glm::vec2(size));
          bounds.extents = glm::vec3(sweep, sweep, bounds.extents.z);
        }
        // Nearer items weigh more: 1 at 14 units ahead, 11 at 4 units, and 15 at or behind the
        // character.
        const float weight = 1.0f + (k_LookAhead - std::max(ahead, 0.0f));
        if (item->CompareTag("Enemy")) {
          const bool blocksHeight = std::abs(bounds.center.y - at.y) < bounds.extents.y + reach.y;
          // An obstacle wholly above or below the character's collider cannot be hit, so it adds
          // nothing.
          if (!blocksHeight) continue;
          // Negative when the lane is blocked. Lane 0 against a centre at 1, with extents of 0.5
          // and 0.4, gives 1 - 0.5 - 0.4 - 0.15 = -0.05, which at weight 11 costs 1155.
          const float gap = std::abs(lane - bounds.center.x) - bounds.extents.x - reach.x - k_Clearance;
          // When ramming, the cost is the distance to the obstacle's centre, so the lane that
          // meets the nearest obstacles most squarely is cheapest.
          if (ram) cost += std::abs(lane - bounds.center.x) * weight;
          else if (gap < 0.0f) cost += 100.0f * weight * (1.0f - gap);  // the least overlap when all are blocked
        } else if (!ram && std::abs(bounds.center.y - at.y) < 0.6f) {
          // Any other item near the character's height lowers the cost of lanes within 1 unit of
          // it, by at most 2. A blocked lane costs at least 100, so obstacles outweigh such an
          // item.
          cost -= std::max(0.0f, 1.0f - std::abs(lane - bounds.center.x)) * 2.0f;
        }
      }
      if (cost < bestCost) {
        bestCost = cost;
        bestLane = lane;
      }
    }
    // The pull is proportional to the distance left, which eases the character into its lane: 0.2
    // units away gives 0.5, and 0.4 or more gives full steering.
    input->touchX = std::clamp((bestLane - at.x) * 2.5f, -1.0f, 1.0f);
  }

  CLI::Option* m_Autopilot = nullptr;
  double m_DodgeSeconds = 20.0;
  bool m_Active = false;
  host::Engine* m_Engine = nullptr;
  Kestrane::RecordingShareService m_Share;
  host::EventToken m_StateToken{}, m_DiedToken{}, m_CoinToken{};
  bool m_PressedPlay = false, m_PressedRestart = false, m_Ramming = false;
  int m_Crashes = 0, m_GameOvers = 0, m_RunCoins = 0;
  int m_SecondRunStartScore = -1;
  // Empty means the event has not happened yet, which the hooks test before using the time.
  std::optional<double> m_RunStartedAt, m_GameOverAt, m_SecondRunAt;
  double m_NextReport = 0.0;
};

}  // namespace

std::unique_ptr<RunExtension> MakeRunnerPilotRunExtension() { return std::make_unique<RunnerPilotRunExtension>(); }

}  // namespace drakeward
