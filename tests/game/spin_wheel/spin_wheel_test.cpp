// The spin-wheel page over a fake clock: the free spin's countdown, damaged and far-future stored
// times, the prizes and their saving, a spin left mid-way, adverts for a spin and for coins, and the
// calendars' payouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/roster/roster_keys.h"
#include "game/spin_wheel/integration_daily_rewards.h"
#include "game/spin_wheel/reward_ad_button_controller.h"
#include "game/spin_wheel/spin_controller.h"
#include "host/meta/picker_wheel.h"
#include "host/meta/timed_rewards.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "meta_game_fixture.h"
#include "play_state/ads/ad_displayer.h"
#include "play_state/daily_reward_controller.h"
#include "play_state/game_manager.h"
#include "play_state/ui_manager_spin_wheel.h"
#include "play_state/utilities.h"

namespace {

using namespace std::chrono_literals;
using Kestrane::DailyRewardController;
using Kestrane::UIManagerSpinWheel;
using meta_game_testing::LocalTime;

// Builds the page by hand instead of loading a scene. Build makes the timer, the two buttons and
// the wheel and joins them through the UI manager and the controller. The tests then click, step
// frames or move the wall clock, and read the result from the label, the gold, the save and the
// log.
class SpinWheelPage : public meta_game_testing::MetaGameTest {
 protected:
  // The default wheel has a single piece, so where it lands doesn't depend on chance. A test that
  // needs a stored reward time or a game count in place when the page opens has to write it before
  // calling this.
  void Build(std::vector<host::WheelPiece> pieces = {{.label = "100 Coins", .amount = 100, .chance = 1}}) {
    game = &CreateManager();
    timer = &engine->CreateEntity("Timer").AddComponent<DailyRewardController>();
    page = &engine->CreateEntity("Page");
    // The page stays inactive while its parts are made and wired, and is switched on only once the
    // manager and the controller hold all their pointers.
    page->SetActive(false);
    host::Entity& spin = engine->CreateEntity("Spin", &page->transform());
    spinButton = &spin.AddComponent<host::Button>();
    spinText = &engine->CreateEntity("Label", &spin.transform()).AddComponent<host::Text>();
    host::Entity& ad = engine->CreateEntity("Advert", &page->transform());
    adButton = &ad.AddComponent<host::Button>();
    adText = &engine->CreateEntity("Label", &ad.transform()).AddComponent<host::Text>();
    ad.SetActive(false);
    host::Entity& wheelEntity = engine->CreateEntity("Wheel", &page->transform());
    wheel = &wheelEntity.AddComponent<host::PickerWheel>();
    wheel->wheelPieces = std::move(pieces);
    // The spin times in the tests depend on this: 2.5 s runs past the landing, while 0.5 s stops
    // in mid-spin.
    wheel->spinDuration = 2.0f;
    ui = &page->AddComponent<UIManagerSpinWheel>();
    ui->dailyRewardBtn = spinButton;
    ui->dailyRewardBtnText = spinText;
    ui->adsButton = adButton;
    ui->adsButtonText = adText;
    ui->pickerWheel = wheel;
    // As in the scene: the click consumes the free spin, then the controller spins.
    spinButton->onClick.AddListener([this] { ui->GrabDailyReward(); });
    controller = &page->AddComponent<SpinController>();
    controller->uiSpinButton = spinButton;
    controller->pickerWheel = wheel;
    controller->uIManagerSpinWheel = ui;
    page->SetActive(true);
    // One frame runs, so a test can read the button and its label straight after Build.
    Step();
  }
  // Checks first that a player could press the button. A failed ASSERT returns only from this
  // helper, so the calling test carries on without the click.
  void ClickSpin() {
    ASSERT_TRUE(spinButton->interactable());
    spinButton->onClick.Invoke();
  }
  std::string Stored() const { return host::PlayerPrefs::GetString(DailyRewardController::NextRewardTimePPK); }
  // Overwrites the next reward time under the timer's own key, which lets a test choose how much
  // of the countdown is left.
  void StoreLocal(std::chrono::system_clock::time_point time) {
    Kestrane::Utilities::StoreTime(DailyRewardController::NextRewardTimePPK, Kestrane::DateTime::Local(time));
  }

  // These are null until Build sets them. They point at objects made through the engine, and the
  // fixture doesn't own them.
  TowerDefense::Game::GameManager* game = nullptr;
  DailyRewardController* timer = nullptr;
  host::Entity* page = nullptr;
  host::Button* spinButton = nullptr;
  host::Text* spinText = nullptr;
  host::Button* adButton = nullptr;
  host::Text* adText = nullptr;
  host::PickerWheel* wheel = nullptr;
  UIManagerSpinWheel* ui = nullptr;
  SpinController* controller = nullptr;
};

// The spin is taken at 10:00, so the next is due at 16:00. At 13:30 that leaves 2 h 30 min. At
// 16:00 exactly nothing is left, and the boundary itself counts as due.
TEST_F(SpinWheelPage, TheFreeSpinComesBackSixHoursAfterASpin) {
  Build();
  EXPECT_EQ(spinText->text, "SPIN THE WHEEL!");  // nothing stored on a new device
  ClickSpin();
  StepSeconds(2.5f);
  SetNow(LocalTime(5, 13, 30));
  // The wall clock moves without running a frame, so a Step has to follow before the label shows
  // the new time.
  Step();
  EXPECT_FALSE(spinButton->interactable());
  EXPECT_EQ(spinText->text, "SPIN IN 02h 30m");
  SetNow(LocalTime(5, 16, 0));
  Step();
  EXPECT_TRUE(spinButton->interactable());
  EXPECT_EQ(spinText->text, "SPIN THE WHEEL!");
}

TEST_F(SpinWheelPage, AFarFutureTimeIsCutToOneIntervalAndAMalformedOneIsDropped) {
  // The year 9999: further than the clock's time points reach.
  Kestrane::Utilities::StoreTime(DailyRewardController::NextRewardTimePPK,
                                 {.ticks = Kestrane::DateTime::k_MaxTicks - 1, .kind = Kestrane::DateTimeKind::Local});
  Build();
  EXPECT_EQ(spinText->text, "SPIN IN 06h 00m");
  EXPECT_LE(timer->TimeUntilReward(), std::chrono::system_clock::duration(6h));
  host::PlayerPrefs::SetString(DailyRewardController::NextRewardTimePPK, "12:00 tomorrow");
  // Five frames rather than one, so that a warning repeated every frame would show up in the count
  // below.
  Step(5);
  EXPECT_EQ(spinText->text, "SPIN THE WHEEL!");
  EXPECT_FALSE(host::PlayerPrefs::HasKey(DailyRewardController::NextRewardTimePPK));
  // One warning is for the far-future time and one for the malformed text.
  EXPECT_EQ(log.texts(host::LogLevel::Warning).size(), 2u);  // once each, not once a frame
}

// From 10:00 on the 5th to 12:15 on the 6th is 26 h 15 min. The label leaves out the whole day and
// shows the remaining 2 h 15 min.
TEST_F(SpinWheelPage, ACountdownOverADayShowsOnlyItsHours) {
  Build();
  // The interval must be longer than the 26 hours stored below, or the time would be cut to one
  // interval as in the test above.
  timer->rewardIntervalHours = 48;
  StoreLocal(LocalTime(6, 12, 15));  // a day, 2 hours and 15 minutes ahead
  Step();
  EXPECT_EQ(spinText->text, "SPIN IN 02h 15m");
}

TEST_F(SpinWheelPage, ASpinLeftMidwayPaysOnceAndIsSavedAtOnce) {
  Build();
  const int gold = game->GetCurrency();
  ClickSpin();
  StepSeconds(0.5f);
  EXPECT_EQ(game->GetCurrency(), gold);
  // No frame runs between this and the checks below, so both the payment and the save must happen
  // during the deactivation itself.
  page->SetActive(false);  // the player leaves the page
  EXPECT_EQ(game->GetCurrency(), gold + 100);
  EXPECT_EQ(SavedStore().currency, gold + 100);
  page->SetActive(true);
  // Longer than a whole 2 s spin, so a spin still pending after the return would land here and pay
  // a second time.
  StepSeconds(3.0f);
  EXPECT_EQ(game->GetCurrency(), gold + 100);
  EXPECT_TRUE(log.Contains("You have earned 100 Coins in wheel of fortune"));
  EXPECT_FALSE(spinButton->interactable());  // the free spin was used
}

// The gold is the change in the balance, not the balance itself, and the dragon flag is the
// expected unlock state of roster entry 1 after the spin.
struct PrizeCase {
  const char* name;
  host::WheelPiece piece;
  int gold;
  bool dragon;
  const char* message;  // empty: no window
};

// SpinWheelPage is already a gtest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second ::testing::Test base.
class WheelPrize : public SpinWheelPage, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(WheelPrize, PaysWhatTheLabelSays) {
  Build({GetParam().piece});
  const int gold = game->GetCurrency();
  ClickSpin();
  StepSeconds(2.5f);
  EXPECT_EQ(game->GetCurrency(), gold + GetParam().gold);
  EXPECT_EQ(RosterKeys::IsUnlocked(RosterKeys::k_DragonRoster, 1), GetParam().dragon);
  EXPECT_FALSE(host::PlayerPrefs::hasUnsavedChanges());
  const std::string message = GetParam().message;
  // The test page has no modal window, so a request for one shows up as this log line. Prizes that
  // pay nothing must not ask for a window.
  EXPECT_EQ(log.Contains("No modal window for \"Congrats...\""), !message.empty());
  if (!message.empty()) {
    EXPECT_TRUE(log.Contains(message));
  }
}

// The label decides the payout, not the amount: "100 coins" carries the same amount as "100
// Coins", but its lower-case c makes it pay nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, WheelPrize,
    ::testing::Values(
        PrizeCase{"Coins", {.label = "100 Coins", .amount = 100, .chance = 1}, 100, false,
                  "You have earned 100 Coins in wheel of fortune"},
        PrizeCase{"LowerCaseCoinsPayNothing", {.label = "100 coins", .amount = 100, .chance = 1}, 0, false, ""},
        PrizeCase{"Dragon", {.label = "1 Dragon", .amount = 1, .chance = 1}, 0, true,
                  "You have unlocked 1 Dragon in wheel of fortune"},
        PrizeCase{"TryAgain", {.label = "Try Again", .amount = 0, .chance = 1}, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The wall clock stays at 10:00 after the spin, so waiting can't make the next one due. Only the
// raised event can.
TEST_F(SpinWheelPage, AnAdvertForASpinMakesTheSpinDueAgain) {
  Build();
  ClickSpin();
  StepSeconds(2.5f);
  EXPECT_FALSE(timer->CanRewardNow());
  Kestrane::AdDisplayer::CompleteRewardedAdToEarnSpins.Raise();
  Step();
  EXPECT_TRUE(spinButton->interactable());
  EXPECT_EQ(spinText->text, "SPIN THE WHEEL!");
  EXPECT_TRUE(log.Contains("You have won 1 Spin as a reward for watching this Reward Ad."));
}

// The count is set before Build so that the page opens with it. It is static and outlives the
// test, so it goes back to 0 at the end; the EXPECT above that doesn't return early, so the reset
// runs even when the check fails.
TEST_F(SpinWheelPage, TheSpinButtonShowsAfterALevelHasEnded) {
  Kestrane::GameManager::set_GameCount(2);
  Build();
  EXPECT_TRUE(spinButton->entity().activeSelf());
  Kestrane::GameManager::set_GameCount(0);
}

class CoinAdvert : public meta_game_testing::MetaGameTest {
 protected:
  // The entity is inactive until the coins and the listener are set. Every controller made here
  // adds the totals it announces to the same list.
  RewardAdButtonController& Controller(int coins) {
    host::Entity& e = engine->CreateEntity("Coins");
    e.SetActive(false);
    auto& controller = e.AddComponent<RewardAdButtonController>();
    controller.rewardedCoins = coins;
    controller.rewardEvent.AddListener([this](std::string total) { totals.push_back(std::move(total)); });
    e.SetActive(true);
    return controller;
  }
  std::vector<std::string> totals;
};

// Two controllers hear the same event, yet the balance grows by 50, not 100. Both still announce
// the new total, so each button can show it.
TEST_F(CoinAdvert, ACompletedAdvertPays50OnceWhateverListens) {
  TowerDefense::Game::GameManager& game = CreateManager();
  Controller(50);
  Controller(50);
  Step();
  const int gold = game.GetCurrency();
  Kestrane::AdDisplayer::CompleteRewardedAdToEarnCoins.Raise();
  EXPECT_EQ(game.GetCurrency(), gold + 50);
  EXPECT_EQ(SavedStore().currency, gold + 50);
  EXPECT_EQ(totals, (std::vector<std::string>{std::to_string(gold + 50), std::to_string(gold + 50)}));
  int received = 0;
  // Each comparison adds 0 or 1, so this counts the log lines that match exactly.
  for (const std::string& line : log.texts(host::LogLevel::Info)) received += line == "onCoinsReceived";
  EXPECT_EQ(received, 1);
}

// Zero coins must leave the balance alone and also send no total to the listeners.
TEST_F(CoinAdvert, ARewardOfNothingIsIgnored) {
  TowerDefense::Game::GameManager& game = CreateManager();
  Controller(0);
  Step();
  const int gold = game.GetCurrency();
  Kestrane::AdDisplayer::CompleteRewardedAdToEarnCoins.Raise();
  EXPECT_EQ(game.GetCurrency(), gold);
  EXPECT_TRUE(totals.empty());
}

// The first claim pays 30 coins and the second, four hours later, unlocks the dragon. The stored
// running total adds the amounts whatever their unit, 30 + 1 = 31, while the gold rises only by
// the 30.
TEST_F(CoinAdvert, TheTimedCalendarPaysItsClaimAndKeepsTheRunningTotal) {
  TowerDefense::Game::GameManager& game = CreateManager();
  auto& calendar = engine->CreateEntity("Timed").AddComponent<host::TimedRewards>();
  calendar.rewards = {{"Coins", 30}, {"Dragon", 1}};
  engine->CreateEntity("Integration").AddComponent<IntegrationTimedRewards>();
  Step();
  const int gold = game.GetCurrency();
  ASSERT_TRUE(calendar.Claim());
  Advance(4h);
  ASSERT_TRUE(calendar.Claim());
  EXPECT_EQ(game.GetCurrency(), gold + 30);
  EXPECT_TRUE(RosterKeys::IsUnlocked(RosterKeys::k_DragonRoster, 1));
  EXPECT_EQ(host::PlayerPrefs::GetInt("MY_REWARD_KEY"), 31);
  EXPECT_TRUE(log.Contains("Timed reward unit: Coins"));
}

}  // namespace
