// The controls tutorial: the check, the step table with its waiting entries, flags set out of turn,
// resuming from the stored index, skip and the control buttons, on a small interface built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/animation/animator.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/input/input_system.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/text.h"
#include "play_state/game_manager.h"
#include "support/engine_fixture.h"
#include "tutorial/register_types.h"
#include "tutorial/tutorial_demonstration.h"
#include "tutorial/tutorial_manager.h"

namespace {

using Mirelok::TutorialManager;
using Mirelok::TutorialStep;
using Step_ = TutorialStep;

// Holds the index into tutorialOrderList of the entry to run next. A value equal to the list's
// length or above it means the tutorial is finished.
constexpr const char* k_StepKey = "TUTORIAL_STEP_SAVE_KEY";
// Marks that the check has run here before. Without it a stored step index is discarded and the
// tutorial starts from 0.
constexpr const char* k_FirstLoadKey = "FirstLoadGameKey";

// Builds a small canvas around one TutorialManager and lets a test play it by hand. The order is
// Build, then any field changes or Stored, then LoadAndCheck, which makes the manager decide
// between the welcome popup and plain gameplay. After StartTutorial a test reports actions through
// the OnComplete methods and steps the engine so that the running step notices them. Progress is
// read back from the preferences, the active flags of the entities and the recorded events.
class TutorialTest : public testing_support::EngineTest {
 protected:
  // Preferences and isRestart are static state that outlives a test, so both are reset here;
  // otherwise a step stored by one test would decide how the next one starts.
  TutorialTest() {
    Mirelok::RegisterTutorialTypes(host::TypeRegistry::Global());
    host::PlayerPrefs::DeleteAll();
    Kestrane::GameManager::isRestart = false;
  }

  host::Entity& Child(host::Entity& parent, const std::string& name) {
    return engine->CreateEntity(name, &parent.transform());
  }

  // The tutorial and its interface; `prepare` may change fields before the scene's first frame.
  TutorialManager& Build(std::vector<TutorialStep> order) {
    host::Entity& canvas = engine->CreateEntity("Canvas");
    gameplay = &Child(canvas, "HUD");
    host::Entity& controls = Child(canvas, "Controls");
    // This order is relied on twice: the fields below take buttons by index, and ButtonsShown
    // reports them in the same order, so {true, false, ...} means only Jump is visible. The list
    // is appended to, so Build fits one call per test.
    for (const char* name : {"Jump", "Fly", "Sprint", "Melee", "Fire", "FireMode"}) buttons.push_back(&Child(controls, name));
    container = &Child(canvas, "Tutorial");
    board = &Child(*container, "Board");
    popup = &Child(*container, "Popup");
    startButton = &Child(*popup, "Start");
    finishButton = &Child(*popup, "Finish");
    demonstration = &Child(*container, "Demonstration");

    tutorial = &engine->CreateEntity("TutorialManager").AddComponent<TutorialManager>();
    tutorial->JumpBtn = buttons[0];
    tutorial->FlyBtn = buttons[1];
    tutorial->SprintBtn = buttons[2];
    tutorial->MeleeBtn = buttons[3];
    tutorial->FireBtn = buttons[4];
    tutorial->FireModeBtn = buttons[5];
    tutorial->container = container;
    tutorial->gameplayUI = gameplay;
    tutorial->instructionBoard = board;
    tutorial->notificationPopup = popup;
    tutorial->startTutorialBtn = startButton;
    tutorial->finishTutorialBtn = finishButton;
    tutorial->instructionText = &board->AddComponent<host::Text>();
    tutorial->notificationText = &popup->AddComponent<host::Text>();
    tutorial->animator = &demonstration->AddComponent<host::Animator>();
    tutorial->animationContainer = demonstration;
    tutorial->tutorialOrderList = std::move(order);
    // The two listeners record the order of opening and closing, and an empty list proves that the
    // tutorial did not open at all.
    tutorial->onTutorialShown.AddListener([this] { events.push_back("shown"); });
    tutorial->onTutorialClosed.AddListener([this] { events.push_back("closed"); });
    return *tutorial;
  }

  // A play-state manager raises CompleteLoadingModel before its first frame; the check follows 0.05 s later.
  void LoadAndCheck() {
    engine->CreateEntity("PlayState").AddComponent<Kestrane::GameManager>();
    // Twice the 0.05 s delay, so the check has run by the time this returns.
    StepSeconds(0.1f);
  }
  // Call it before the check that should read the index. Passing false leaves the first-load key
  // absent, since the constructor cleared it, which imitates a stored index on a new device.
  void Stored(int stepIndex, bool firstLoadDone = true) {
    host::PlayerPrefs::SetInt(k_StepKey, stepIndex);
    if (firstLoadDone) host::PlayerPrefs::SetInt(k_FirstLoadKey, 1);
  }
  // The default of -100 tells "nothing stored" apart from a real index and from the -3 used in the
  // table below.
  int StoredStep() const { return host::PlayerPrefs::GetInt(k_StepKey, -100); }
  std::vector<bool> ButtonsShown() const {
    std::vector<bool> shown;
    for (const host::Entity* button : buttons) shown.push_back(button->activeSelf());
    return shown;
  }
  // The welcome popup waits for Start.
  bool WelcomeShown() const {
    return container->activeSelf() && popup->activeSelf() && startButton->activeSelf() && !finishButton->activeSelf() &&
           !board->activeSelf() && !gameplay->activeSelf() && tutorial->notificationText->text == tutorial->welcomeMessage;
  }
  bool GameplayOnly() const { return !container->activeSelf() && gameplay->activeSelf(); }

  TutorialManager* tutorial = nullptr;
  host::Entity* gameplay = nullptr;
  host::Entity* container = nullptr;
  host::Entity* board = nullptr;
  host::Entity* popup = nullptr;
  host::Entity* startButton = nullptr;
  host::Entity* finishButton = nullptr;
  host::Entity* demonstration = nullptr;
  // The engine owns the entities; these pointers are filled by Build.
  std::vector<host::Entity*> buttons;
  std::vector<std::string> events;
  const std::vector<bool> allShown = std::vector<bool>(6, true);
};

TEST_F(TutorialTest, AWaitingEntryHidesTheBoardThenTheNextStepRevealsItsButtonAndTheLastOpensTheClosingPopup) {
  TutorialManager& t = Build({Step_::Joystick, Step_::Waiting, Step_::Jump});
  // Set before the check, and short enough to be bracketed by the two StepSeconds calls further
  // down.
  t.timeWaiting = 1.0f;
  LoadAndCheck();
  EXPECT_TRUE(WelcomeShown());
  // Waiting is also the state while a popup is open, not only an entry of the list.
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Waiting);
  EXPECT_EQ(ButtonsShown(), std::vector<bool>(6, false));  // nothing taught yet
  EXPECT_EQ(StoredStep(), 0);
  EXPECT_EQ(host::PlayerPrefs::GetInt(k_FirstLoadKey), 1);

  t.StartTutorial();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Joystick);
  EXPECT_TRUE(board->activeSelf() && demonstration->activeSelf() && !popup->activeSelf());
  // The animation number belongs to the step, not to its place in the list: Jump is entry 2 here
  // but plays animation 4.
  EXPECT_EQ(t.animator->GetInteger("AniIndex"), 1);
  // The call only sets a flag; the running step sees it in the following frame, hence the Step.
  t.OnCompleteJoystickTutorial();
  Step();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Waiting);
  EXPECT_FALSE(board->activeSelf());
  EXPECT_FALSE(demonstration->activeSelf());
  EXPECT_EQ(StoredStep(), 1);

  // At 0.9 s the one-second wait is still on, and at 1.1 s it is over, so the two checks enclose
  // timeWaiting.
  StepSeconds(0.9f);
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Waiting);
  StepSeconds(0.2f);
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Jump);
  EXPECT_TRUE(board->activeSelf());
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(t.animator->GetInteger("AniIndex"), 4);
  EXPECT_EQ(StoredStep(), 2);

  t.OnCompleteJumpTutorial();
  Step();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Waiting);
  EXPECT_TRUE(popup->activeSelf() && finishButton->activeSelf() && !startButton->activeSelf() && !board->activeSelf());
  EXPECT_EQ(t.notificationText->text, t.finishMessage);
  // The length of the list is stored as soon as the closing popup opens, before EndTutorial, so
  // leaving the game at this point does not bring the tutorial back.
  EXPECT_EQ(StoredStep(), 3);

  t.EndTutorial();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Done);
  EXPECT_TRUE(GameplayOnly());
  EXPECT_EQ(ButtonsShown(), allShown);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(TutorialTest, FlagsSetBeforeTheirStepAreClearedWhenItBegins) {
  TutorialManager& t = Build({Step_::DodgeR, Step_::Jump, Step_::Fly});
  LoadAndCheck();
  t.OnCompleteDodgeRTutorial();  // during the welcome popup
  t.OnCompleteFlyTutorial();     // a later step, early
  t.StartTutorial();
  // Half a second is many frames, enough for a leftover flag to have ended the step if beginning
  // it had not cleared the flag.
  StepSeconds(0.5f);
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::DodgeR);
  EXPECT_FALSE(t.isCompleteFly);

  t.OnCompleteDodgeRTutorial();
  t.OnCompleteFlyTutorial();  // during the jump step: cleared when the fly step begins
  Step();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Jump);
  t.OnCompleteJumpTutorial();
  StepSeconds(0.5f);
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Fly);
  EXPECT_EQ(StoredStep(), 2);
}

TEST_F(TutorialTest, AnInterruptedTutorialResumesAtTheStoredEntryWithTheTaughtButtonsShown) {
  TutorialManager& t = Build({Step_::Jump, Step_::Waiting, Step_::Fly, Step_::Sprint});
  // Entry 2 is Fly. The entries before it are Jump and Waiting, and only Jump has a button, so one
  // button is visible during the welcome popup and Fly joins it after Start.
  Stored(2);
  LoadAndCheck();
  EXPECT_TRUE(WelcomeShown());
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, false, false, false, false, false}));
  t.StartTutorial();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Fly);
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, false, false, false, false}));
}

// One row of the table: what is in the preferences before the check, and what the check makes of
// it. For rows where the tutorial does not run, firstStep is not compared.
struct StoredIndexCase {
  std::string_view name;
  int stored;
  bool firstLoadDone;
  bool tutorialRuns;
  int storedAfter;
  TutorialStep firstStep;  // after Start, when it runs
};

class StoredIndex : public TutorialTest, public ::testing::WithParamInterface<StoredIndexCase> {};

TEST_P(StoredIndex, DecidesWhetherAndWhereTheTutorialRuns) {
  const StoredIndexCase& c = GetParam();
  TutorialManager& t = Build({Step_::Joystick, Step_::DodgeR, Step_::DodgeL});
  Stored(c.stored, c.firstLoadDone);
  LoadAndCheck();
  // Read before StartTutorial, so this is what the check alone leaves behind.
  EXPECT_EQ(StoredStep(), c.storedAfter);
  EXPECT_EQ(host::PlayerPrefs::GetInt(k_FirstLoadKey), 1);
  if (!c.tutorialRuns) {
    EXPECT_EQ(t.CurrentTutorialStep(), Step_::Done);
    EXPECT_TRUE(GameplayOnly());
    EXPECT_EQ(ButtonsShown(), allShown);
    EXPECT_TRUE(events.empty());
    return;
  }
  EXPECT_TRUE(WelcomeShown());
  t.StartTutorial();
  EXPECT_EQ(t.CurrentTutorialStep(), c.firstStep);
}

// With three entries, 0 and 1 resume where they point, while 3 and 99 count as finished. A
// negative index is left as stored by the check but starts at the first entry. The same 99 without
// the first-load key is reset to 0 and the tutorial runs.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredIndex,
    ::testing::Values(StoredIndexCase{"Nothing", 0, true, true, 0, Step_::Joystick},
                      StoredIndexCase{"Middle", 1, true, true, 1, Step_::DodgeR},
                      StoredIndexCase{"Negative", -3, true, true, -3, Step_::Joystick},
                      StoredIndexCase{"Finished", 3, true, false, 3, Step_::Done},
                      StoredIndexCase{"TooLarge", 99, true, false, 99, Step_::Done},
                      StoredIndexCase{"StaleOnANewDevice", 99, false, true, 0, Step_::Joystick}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(TutorialTest, SkipMidStepStopsTheStepStoresTheLengthAndShowsEveryButton) {
  TutorialManager& t = Build({Step_::Joystick, Step_::Jump, Step_::Fly});
  LoadAndCheck();
  t.StartTutorial();
  t.OnCompleteJoystickTutorial();
  Step();
  ASSERT_EQ(t.CurrentTutorialStep(), Step_::Jump);

  // Skipped at entry 1 of 3, so the stored index jumps from 1 to 3, the same value a completed
  // tutorial leaves.
  t.Skip();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Done);
  EXPECT_TRUE(GameplayOnly());
  EXPECT_EQ(ButtonsShown(), allShown);
  EXPECT_EQ(StoredStep(), 3);
  EXPECT_EQ(t.currentStepIndex, 3);

  // The jump step no longer waits: a jump later in the scene neither advances nor reopens anything.
  t.OnCompleteJumpTutorial();
  StepSeconds(0.5f);
  EXPECT_EQ(StoredStep(), 3);
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Done);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "closed"}));

  // The next play shows no tutorial.
  t.CheckTutorial();
  // The check is called directly this time and finds index 3 in a list of three.
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Done);
  EXPECT_TRUE(GameplayOnly());
}

TEST_F(TutorialTest, DisabledTheTutorialShowsNothingTouchesNoPreferenceAndKeepsTheButtons) {
  TutorialManager& t = Build({Step_::Joystick});
  t.enableTuroial = false;
  // Hidden by hand first, so finding them visible afterwards proves that the check switched them
  // on rather than left them alone.
  for (host::Entity* button : buttons) button->SetActive(false);
  LoadAndCheck();
  EXPECT_EQ(t.CurrentTutorialStep(), Step_::Done);
  EXPECT_FALSE(host::PlayerPrefs::HasKey(k_StepKey));
  EXPECT_FALSE(host::PlayerPrefs::HasKey(k_FirstLoadKey));
  EXPECT_EQ(ButtonsShown(), allShown);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(TutorialTest, AnEmptyListOrADoneEntryLeavesTheGameplayOrWaitsForSkip) {
  TutorialManager& empty = Build({});
  LoadAndCheck();
  // Index 0 is already the end of an empty list, so no popup opens.
  EXPECT_EQ(empty.CurrentTutorialStep(), Step_::Done);
  EXPECT_TRUE(GameplayOnly());

  // The same manager is checked again with a new list. One entry and index 0 count as unfinished,
  // so the welcome popup opens, but Start has no step to run for a Done entry.
  empty.tutorialOrderList = {Step_::Done};
  Stored(0);
  empty.CheckTutorial();
  empty.StartTutorial();
  StepSeconds(0.5f);
  EXPECT_EQ(empty.CurrentTutorialStep(), Step_::Waiting);  // the welcome state: nothing started
  EXPECT_EQ(StoredStep(), 0);
  // The list has one entry, so index 1 lies just past its end.
  EXPECT_THROW(empty.MoveNextTutorialStep(1), host::ArgumentOutOfRangeError);
}

TEST_F(TutorialTest, TheInstructionNamesTheKeysOnlyWhileAMouseIsPresent) {
  TutorialManager& t = Build({Step_::FireMode});
  host::InputSystem& input = host::InputSystem::Of(*engine);
  // Without a mouse the text is the message alone; with one, a second line names the keys. The
  // board shows the same text once the step starts.
  input.set_mousePresent(false);
  EXPECT_EQ(t.InstructionFor(Step_::FireMode), t.firemodeMessage);
  input.set_mousePresent(true);
  EXPECT_EQ(t.InstructionFor(Step_::Jump), t.jumpMessage + "\n" + t.jumpKeys);
  LoadAndCheck();
  t.StartTutorial();
  EXPECT_EQ(t.instructionText->text, t.firemodeMessage + "\n" + t.firemodeKeys);
}

TEST_F(TutorialTest, TheNewestTutorialManagerReplacesTheOlderBehaviour) {
  TutorialManager& first = Build({Step_::Joystick});
  // Taken while the first manager still exists: adding the second removes that component but
  // leaves its entity, so `first` must not be used afterwards.
  host::Entity& firstEntity = first.entity();
  TutorialManager& second = engine->CreateEntity("Second").AddComponent<TutorialManager>();
  EXPECT_EQ(TutorialManager::Instance(), &second);
  EXPECT_EQ(firstEntity.GetComponent<TutorialManager>(), nullptr);
}

// PoseFor needs no engine or scene: the pose follows from the state's name, the time and the
// radius alone.
TEST(TutorialDemonstrationPose, EachStateMovesWhatItShows) {
  using Demo = Mirelok::TutorialDemonstration;
  // A quarter of the way round a circle of radius 30 the offset is (30 · cos 90°, 30 · sin 90°) =
  // (0, 30). The tolerance absorbs the rounding of the cosine.
  const Demo::Pose circling = Demo::PoseFor("Joystick", 0.25f, 30.0f);
  EXPECT_NEAR(circling.knobOffset.x, 0.0f, 1e-3f);
  EXPECT_NEAR(circling.knobOffset.y, 30.0f, 1e-3f);
  const Demo::Pose tapLeft = Demo::PoseFor("DodgeL", 1.15f, 30.0f);  // second loop, first tap
  EXPECT_TRUE(tapLeft.fingerDown);
  EXPECT_LT(tapLeft.knobOffset.x, 0.0f);
  EXPECT_FALSE(Demo::PoseFor("DodgeR", 0.6f, 30.0f).fingerDown);
  EXPECT_GT(Demo::PoseFor("Melee", 0.25f, 30.0f).pointerScale, 1.2f);
  EXPECT_EQ(Demo::PoseFor("Melee", 0.25f, 30.0f).step, static_cast<int>(Step_::Melee));
  // A state that shows no tutorial step reports -1 instead of a step number.
  EXPECT_EQ(Demo::PoseFor("Idle", 0.5f, 30.0f).step, -1);
}

}  // namespace
