/*
 * Builds a runner scene's screens from JSON and checks what a player would see and be paid.
 * BuildScreens creates the manager, wallet and score keeper first, then the canvas whose UIManager
 * refers to its widgets by id. The tests drive the manager, the scores or the UIManager directly,
 * step the engine so that timed screens catch up, and read back visibility, texts and coins.
 * Reward timer and share service are class-wide slots in PlayServices, empty at first and filled
 * by the tests that need them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/ui/button.h"
#include "host/ui/text.h"
#include "play_state/coin_manager.h"
#include "play_state/play_services.h"
#include "play_state/reward_ui_controller.h"
#include "play_state/runner/player_controller.h"
#include "play_state/score_manager.h"
#include "play_state/share_ui_controller.h"
#include "play_state/ui_manager.h"
#include "play_state/runner_fixture.h"

namespace {

using host::Json;
using Kestrane::GameManager;
using Kestrane::GameState;
using Kestrane::UIManager;

// A countdown set by hand: it stays at secondsLeft until a test or a reset changes it, so captions
// can be compared exactly. The resets count tells whether a grab was accepted.
class FakeRewardTimer final : public Kestrane::RewardTimerService {
 public:
  bool disabled() const override { return false; }
  bool CanRewardNow() const override { return secondsLeft <= 0.0; }
  double SecondsUntilReward() const override { return secondsLeft; }
  void ResetNextRewardTime() override {
    secondsLeft = 24 * 3600.0;
    ++resets;
  }
  double secondsLeft = 0.0;
  int resets = 0;
};

Json Widget(const std::string& name, const std::string& id, Json components = Json::array(), Json children = Json::array()) {
  return {{"name", name}, {"id", id}, {"components", components}, {"children", children}};
}

// The text component gets its own id, the entity's id plus "Text", so a field can refer to the
// component rather than its entity: Label("Amount", "amount") is what the reference "amountText"
// finds.
Json Label(const std::string& name, const std::string& id) {
  return Widget(name, id, Json::array({{{"type", "Text"}, {"id", id + "Text"}}}));
}

// The play-state screens of a runner scene, built as the scene data would wire them.
class ScreensTest : public play_state_testing::RunnerTest {
 protected:
  // The tests compare the complete list of warnings, so what an earlier test reported must not
  // carry over into this one.
  ScreensTest() { Kestrane::MissingServiceLog::ResetForTests(); }
  ~ScreensTest() override {
    // The services registered here are locals of the test bodies and are gone by now, so the slots
    // must not keep pointing at them.
    Kestrane::PlayServices::set_rewardTimer(nullptr);
    Kestrane::PlayServices::set_share(nullptr);
  }

  void BuildScreens() {
    manager = &Manager();
    wallet = &engine->CreateEntity("Coins").AddComponent<Kestrane::CoinManager>();
    scores = &engine->CreateEntity("Score").AddComponent<Kestrane::ScoreManager>();
    Json reward = Widget("Reward", "rewardUI",
                         Json::array({{{"type", "_Kestrane.RewardUIController"}, {"rewardText", {{"ref", "amountText"}}},
                                       {"animatedGiftBox", {{"ref", "giftBox"}}}}}),
                         Json::array({Widget("GiftBox", "giftBox"), Label("Amount", "amount")}));
    // The reward, share and settings panels start inactive, so a test that finds one shown knows
    // that a call opened it.
    reward["active"] = false;
    Json share = Widget("Share", "shareUI", Json::array({{{"type", "_Kestrane.ShareUIController"}, {"id", "sharePanel"},
                                                          {"messageText", {{"ref", "messageText"}}}}}),
                        Json::array({Label("Message", "message")}));
    share["active"] = false;
    Json settings = Widget("Settings", "settingsUI", Json::array(),
                           Json::array({Widget("SoundOn", "soundOn"), Widget("SoundOff", "soundOff")}));
    settings["active"] = false;
    Json ui = {{"type", "_Kestrane.UIManager"}, {"id", "ui"}};
    // For these fields the entity id equals the field name. The fields set after the loop point at
    // ids that differ, and the two sound buttons overwrite the reference the loop gave them.
    for (const char* field : {"mainCanvas", "characterSelectionUI", "header", "title", "newBestScore", "playBtn",
                              "restartBtn", "characterBtn", "menuButtons", "rewardUI", "settingsUI", "shareUI",
                              "soundOnBtn", "soundOffBtn", "shareBtn", "leaderboardBtn"})
      ui[field] = {{"ref", field}};
    ui["soundOnBtn"] = {{"ref", "soundOn"}};
    ui["soundOffBtn"] = {{"ref", "soundOff"}};
    // Text fields refer to the component that Label made, not to the entity: "scoreText" belongs
    // to the label with the id "score".
    ui["score"] = {{"ref", "scoreText"}};
    ui["bestScore"] = {{"ref", "bestText"}};
    ui["coinText"] = {{"ref", "coinsText"}};
    ui["dailyRewardBtn"] = {{"ref", "dailyRewardBtn"}};
    ui["dailyRewardBtnText"] = {{"ref", "captionText"}};
    ui["shareUIController"] = {{"ref", "sharePanel"}};
    Json canvas = Widget("Canvas", "canvasRoot", Json::array({ui}),
                         Json::array({Widget("Main", "mainCanvas", Json::array(),
                                             Json::array({Widget("Header", "header"), Widget("Title", "title"),
                                                          Label("Score", "score"), Label("Best", "best"),
                                                          Label("Coins", "coins"), Widget("NewBest", "newBestScore"),
                                                          Widget("Play", "playBtn"), Widget("GameOver", "restartBtn"),
                                                          Widget("Characters", "characterBtn"),
                                                          Widget("Menu", "menuButtons"), Widget("ShareBtn", "shareBtn"),
                                                          Widget("Leaderboard", "leaderboardBtn"),
                                                          Widget("Daily", "dailyRewardBtn", Json::array({{{"type", "Button"}}}),
                                                                 Json::array({Label("Caption", "caption")})),
                                                          reward, share, settings})),
                                      Widget("Picker", "characterSelectionUI")}));
    // Build returns the first root, here the canvas, which carries the UIManager. The step after
    // it lets the screens settle into their first state before a test looks at them.
    ui_ = Build(Json::array({canvas})).GetComponent<UIManager>();
    Step();
  }

  // Paths are relative to Canvas/Main. An entity counts as shown only if its parents are active
  // too. A path that finds nothing also gives false, so a renamed widget would still pass an
  // EXPECT_FALSE.
  bool Shown(const char* path) const {
    const host::Entity* entity = engine->Find(std::string("Canvas/Main/") + path);
    return entity && entity->activeInHierarchy();
  }

  GameManager* manager = nullptr;
  Kestrane::CoinManager* wallet = nullptr;
  Kestrane::ScoreManager* scores = nullptr;
  UIManager* ui_ = nullptr;
};

TEST_F(ScreensTest, TheScreensFollowThePlayState) {
  BuildScreens();
  EXPECT_TRUE(Shown("Play"));
  EXPECT_TRUE(Shown("Title"));
  EXPECT_FALSE(Shown("GameOver"));
  EXPECT_FALSE(Shown("Score"));

  Play(*manager);
  EXPECT_FALSE(Shown("Play"));
  EXPECT_FALSE(Shown("Title"));
  EXPECT_TRUE(Shown("Score"));

  manager->GameOver();
  // 0.9 s and then 0.2 s put the two checks on either side of the 1 s delay.
  StepSeconds(0.9f);
  EXPECT_FALSE(Shown("GameOver")) << "the game-over screen waits 1 s of game time";
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown("GameOver"));
  EXPECT_TRUE(Shown("Menu"));
  EXPECT_FALSE(Shown("Play"));
}

TEST_F(ScreensTest, TheFirstCrashEndsTheRunOnce) {
  BuildScreens();
  Play(*manager);
  Kestrane::PlayerController::PlayerDied.Raise();
  // The second death arrives when the game is already over. It must not end the run again, or
  // GameCount would read 2.
  Kestrane::PlayerController::PlayerDied.Raise();
  EXPECT_EQ(manager->gameState(), GameState::GameOver);
  EXPECT_EQ(GameManager::GameCount(), 1);
}

TEST_F(ScreensTest, EachRunScoresFromZeroAndTheBestScoreIsKept) {
  // Stored before the score keeper is created, so that the run starts with a best score of 10 to
  // beat.
  host::PlayerPrefs::SetInt("HIGHSCORE", 10);
  BuildScreens();
  std::vector<int> bests;
  const host::EventToken token = Kestrane::ScoreManager::HighscoreUpdated.Subscribe([&](int best) { bests.push_back(best); });

  Play(*manager);
  scores->AddScore(7);
  scores->AddScore(4);
  // 7 stays below the stored 10 and raises nothing; 7 + 4 = 11 passes it, so there is one event,
  // carrying the new best.
  EXPECT_EQ(bests, std::vector<int>{11});
  EXPECT_EQ(host::PlayerPrefs::GetInt("HIGHSCORE", 0), 11);
  manager->GameOver();
  StepSeconds(1.1f);
  EXPECT_TRUE(Shown("NewBest"));
  Step();
  EXPECT_EQ(engine->Find("Canvas/Main/Score")->GetComponent<host::Text>()->text, "11");
  EXPECT_EQ(engine->Find("Canvas/Main/Best")->GetComponent<host::Text>()->text, "11");

  Play(*manager);  // the next run
  EXPECT_EQ(scores->Score(), 0);
  EXPECT_FALSE(scores->HasNewHighScore());
  // 5 is below the best of 11 from the run before, so the best score stays and the badge must not
  // come back.
  scores->AddScore(5);
  EXPECT_EQ(scores->HighScore(), 11);
  EXPECT_FALSE(scores->HasNewHighScore());
  manager->GameOver();
  StepSeconds(1.1f);
  EXPECT_FALSE(Shown("NewBest"));
  // The event belongs to the class and outlives this test, while the handler writes to the local
  // vector.
  Kestrane::ScoreManager::HighscoreUpdated.Unsubscribe(token);
}

TEST_F(ScreensTest, AnInterruptedCountUpPaysWhatIsUnpaidOnce) {
  BuildScreens();
  Kestrane::RewardUIController& reward = *engine->Find("Canvas/Main/Reward")->GetComponent<Kestrane::RewardUIController>();
  ui_->ShowRewardUI(-5);
  EXPECT_EQ(wallet->Coins(), 0) << "a negative reward takes nothing";
  EXPECT_FALSE(reward.isRewarding);

  ui_->ShowRewardUI(50);
  ui_->ShowRewardUI(50);  // ignored while counting
  EXPECT_TRUE(reward.isRewarding);
  StepSeconds(2.5f);  // shaken, burst, counting
  // Hiding the panel in the middle of the count must settle the reward at once: the wallet holds
  // the full 50 right after, and the 8 s that follow add nothing.
  reward.entity().SetActive(false);
  EXPECT_FALSE(reward.isRewarding);
  EXPECT_EQ(wallet->Coins(), 50);
  StepSeconds(8.0f);
  EXPECT_EQ(wallet->Coins(), 50);

  ui_->ShowRewardUI(3);  // a full count-up pays once, at the end of the count
  StepSeconds(10.0f);
  EXPECT_FALSE(reward.isRewarding);
  // The 50 from the interrupted reward plus these 3.
  EXPECT_EQ(wallet->Coins(), 53);
  ui_->HideRewardUI();
  EXPECT_FALSE(Shown("Reward"));
}

TEST_F(ScreensTest, TheDailyRewardPaysWhenDueAndWaitsOtherwise) {
  BuildScreens();
  EXPECT_FALSE(Shown("Daily")) << "no reward timer: no daily reward";
  // A grab without a timer must do nothing. The warning is still listed once, although both the
  // screens and this call found the timer missing.
  ui_->GrabDailyReward();
  StepSeconds(1.0f);
  EXPECT_EQ(log.texts(host::LogLevel::Warning),
            std::vector<std::string>{"[UI] The reward timer is missing: the daily reward is off"});

  FakeRewardTimer timer;
  // 3600 + 120 + 3 = 3723 seconds, which the caption must split into 01:02:03.
  timer.secondsLeft = 3600 + 2 * 60 + 3;
  Kestrane::PlayServices::set_rewardTimer(&timer);
  // The button was hidden while there was no timer, so it has to be shown again once one is
  // registered.
  ui_->ShowDailyRewardBtn();
  Step();
  host::Entity* daily = engine->Find("Canvas/Main/Daily");
  EXPECT_EQ(daily->transform().children().front()->entity().GetComponent<host::Text>()->text, "REWARD IN 01:02:03");
  EXPECT_FALSE(daily->GetComponent<host::Button>()->interactable());
  ui_->GrabDailyReward();
  // A grab before the reward is due must not restart the countdown.
  EXPECT_EQ(timer.resets, 0);

  timer.secondsLeft = 0.0;
  Step();
  EXPECT_EQ(daily->transform().children().front()->entity().GetComponent<host::Text>()->text, "GRAB YOUR REWARD!");
  EXPECT_TRUE(daily->GetComponent<host::Button>()->interactable());
  ui_->GrabDailyReward();
  EXPECT_EQ(timer.resets, 1);
  // The coins arrive at the end of the count-up, so the wallet is read after the animation has had
  // time to finish. It was empty before, so it must equal the reward exactly.
  StepSeconds(10.0f);
  EXPECT_EQ(wallet->Coins(), ui_->dailyRewardCoins);
}

TEST_F(ScreensTest, TheSharePanelOpensOnlyWithAShareService) {
  BuildScreens();
  Play(*manager);
  scores->AddScore(12);
  manager->GameOver();
  StepSeconds(1.1f);
  EXPECT_FALSE(Shown("Share"));
  ui_->ShowShareUI();
  // The reward timer's warning comes first because this test registers no timer either. The outer
  // parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(log.texts(host::LogLevel::Warning),
            (std::vector<std::string>{"[UI] The reward timer is missing: the daily reward is off",
                                      "[UI] The share service is missing: sharing is off"}));

  Kestrane::RecordingShareService share;
  Kestrane::PlayServices::set_share(&share);
  ui_->ShowShareUI();
  ASSERT_TRUE(Shown("Share"));
  engine->Find("Canvas/Main/Share")->GetComponent<Kestrane::ShareUIController>()->Share();
  EXPECT_EQ(share.shareCount(), 1);
  // The shared message carries the score of the run that just ended, the 12 added above.
  EXPECT_NE(share.lastShared().find("I scored 12"), std::string::npos);
  EXPECT_EQ(engine->Find("Canvas/Main/Share/Message")->GetComponent<host::Text>()->text, "Link copied to the clipboard");
}

}  // namespace
