#pragma once
// Mirelok::TutorialManager: takes a first-time player through the dragon's controls one at a time.
// Each entry of `tutorialOrderList` shows an instruction and a demonstration ("AniIndex" on
// `animator`), reveals the control's button and waits until the control is used; then the index
// of the next entry is stored in the preferences store, so an interrupted tutorial resumes there
// (with the welcome popup first) on the next play. A step change only sets the stored value (the
// store writes its file when the game closes, which costs more than a frame has); the first check,
// EndTutorial and Skip write it at once.
//
// - Start: the play-state manager's CompleteLoadingModel (raised before the first frame of a scene
//   that has one) starts CR_CheckTutorial, which waits 0.05 s of game time and runs CheckTutorial.
// - The scene reports the player's use of a control through the nine OnComplete...Tutorial calls,
//   bound to the creature controller's configured events. A flag set outside its step is cleared
//   when that step (or an earlier one, or a Waiting entry) begins.
// - The six control buttons stay visible in the scene's data, so a scene whose tutorial never runs
//   keeps its controls; the welcome popup hides the ones not taught yet, and they all come back
//   whenever the tutorial is not running (disabled, finished earlier, EndTutorial, Skip).
// - Only one step routine runs at a time: Skip, and a second StartTutorial, stop the one running.
// - With a mouse present, each instruction is followed by the keys of its control (the ...Keys
//   fields), since the spoken-to controls of the messages are the touch ones.
// - onTutorialShown / onTutorialClosed are raised once each when the tutorial begins (the welcome
//   popup) and when it is closed (EndTutorial or Skip); the scene holds the level's countdown with them.

#include <functional>
#include <string>
#include <vector>

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "tutorial/tutorial_step.h"

namespace host {
class Animator;
class Entity;
class Text;
class TypeRegistry;
}  // namespace host

namespace Mirelok {

class TutorialManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Class-wide: the live tutorial manager (the newest wins).
  static TutorialManager* Instance() { return s_Instance.Get(); }

  const std::string& TutorialStepSaveKey() const { return _tutorialStepSaveKey; }
  TutorialStep CurrentTutorialStep() const { return _currenttutorialStep; }
  void set_CurrentTutorialStep(TutorialStep step) { _currenttutorialStep = step; }
  // True from the welcome popup until EndTutorial or Skip.
  bool isRunning() const { return m_Running; }

  // Configured per instance.
  host::Ref<host::Entity> JumpBtn;
  host::Ref<host::Entity> FlyBtn;
  host::Ref<host::Entity> SprintBtn;
  host::Ref<host::Entity> MeleeBtn;
  host::Ref<host::Entity> FireBtn;
  host::Ref<host::Entity> FireModeBtn;
  host::Ref<host::Entity> container;
  host::Ref<host::Entity> notificationPopup;
  host::Ref<host::Entity> gameplayUI;
  host::Ref<host::Entity> instructionBoard;
  host::Ref<host::Entity> startTutorialBtn;
  host::Ref<host::Entity> finishTutorialBtn;
  host::Ref<host::Text> instructionText;
  host::Ref<host::Text> notificationText;
  host::Ref<host::Animator> animator;
  host::Ref<host::Entity> animationContainer;
  bool enableTuroial = true;
  float timeWaiting = 1.0f;  // seconds of game time
  std::string welcomeMessage =
      "Welcome to tutorial! Here we will be guiding you into the gameplay and the functions of each and every "
      "button in this game. So Let's get started!!";
  std::string JoystickMessage =
      "This is a joystick. It will help you move the dragon. You can move the joystick with fingers in order to "
      "give movement to the dragon. It's actually simple. Move it horizontally and vertically to move the dragon "
      "in your desired direction. ";
  std::string DodgeRMessage =
      "Now you can also make your dragon to dodge in the left or right direction. Simply double tap on the right "
      "side of the joystick to dodge in the right side. Dodging can be very useful in avoiding enemy dragon's "
      "fireballs. ";
  std::string DodgeLMessage = "Now double tap on the left side of the joystick to dodge in the left side.";
  std::string jumpMessage =
      "You can also make the dragon jump by pressing the jump button. Go ahead press the jump button. ";
  std::string flyMessage =
      "Now it's time to fly. Press the fly button to make your dragon fly in the air. If you are in the air, you "
      "can go high by looking up and then moving forward through joystick. ";
  std::string sprintMessage =
      "You can also increase the speed of your dragon. Hold the sprint button while you are moving and your "
      "dragon's speed will increase. ";
  std::string meleeMessage =
      "Now it's time for some action. Press the melee button to do some melee fighting combos by your dragon. ";
  std::string fireBtnMessage =
      "After doing some melee combos, Now it's time to do some firing. Press the fire button throw some fireballs "
      "from the mouth of your dragon. Be careful using them decrease mana and if your mana gets empty, you can't "
      "throw more fireballs. You can upgrade your mana capacity in the upgrades section. ";
  std::string firemodeMessage =
      "This is the fire mode button. You can change the fire mode of your dragon to throwing fireballs or "
      "breathing fire. Fireballs cost less mana but are not very effective while fire breath is very effective "
      "at short distance but cost more mana. So use it wisely ";
  std::string FirstLoadGameKey = "FirstLoadGameKey";
  std::string finishMessage =
      "Awesome!! Now you are ready to go. Just remember that collect all the energy checkpoints and kill the "
      "enemy dragon in the upcoming levels. Of course the enemy dragon hasn't come yet but he will be present in "
      "the upcoming levels ";
  std::vector<TutorialStep> tutorialOrderList;
  int currentStepIndex = 0;
  bool isCompleteJoystick = false;
  bool isCompleteDodgeR = false;
  bool isCompleteDodgeL = false;
  bool isCompleteJump = false;
  bool isCompleteFly = false;
  bool isCompleteSprint = false;
  bool isCompleteMelee = false;
  bool isCompleteFireBtn = false;
  bool isCompleteFireMode = false;
  bool isFirstGame = false;  // declared; nothing uses it

  // The keys of each control, added under its instruction while a mouse is present (empty: none).
  std::string JoystickKeys = "Keyboard: move with W A S D or the arrow keys; the mouse looks around.";
  std::string DodgeRKeys = "Keyboard: press E to dodge right.";
  std::string DodgeLKeys = "Keyboard: press Q to dodge left.";
  std::string jumpKeys = "Keyboard: press Space to jump.";
  std::string flyKeys = "Keyboard: press F to take off; in flight Space climbs and Left Ctrl or C dives.";
  std::string sprintKeys = "Keyboard: hold Left Shift while you move.";
  std::string meleeKeys = "Keyboard: click the left mouse button or press J.";
  std::string fireBtnKeys = "Keyboard: click the right mouse button or press K; hold it to breathe fire.";
  std::string firemodeKeys = "Keyboard: press Tab or the middle mouse button.";

  host::ConfiguredEvent<> onTutorialShown;
  host::ConfiguredEvent<> onTutorialClosed;

  // Operations (the popup's buttons and the controls' configured events call them).
  void OnCompleteLoadingModel();
  void CheckTutorial();
  void StartTutorial();
  void MoveNextTutorialStep(int index);
  void CheckEndTutorial();
  void FinishTotalTutorial();
  void EndTutorial();
  void Skip();
  void ResetTutorial();
  // Jump, fly, melee, sprint, fire mode and fire, in that order.
  void EnableButtons(bool flag);
  void OnCompleteJoystickTutorial() { isCompleteJoystick = true; }
  void OnCompleteDodgeRTutorial() { isCompleteDodgeR = true; }
  void OnCompleteDodgeLTutorial() { isCompleteDodgeL = true; }
  void OnCompleteJumpTutorial() { isCompleteJump = true; }
  void OnCompleteFlyTutorial() { isCompleteFly = true; }
  void OnCompleteSprintTutorial() { isCompleteSprint = true; }
  void OnCompleteMeleeTutorial() { isCompleteMelee = true; }
  void OnCompleteFireBtnTutorial() { isCompleteFireBtn = true; }
  void OnCompleteFireModeTutorial() { isCompleteFireMode = true; }

  // The text a control step shows: its message, and its keys while a mouse is present.
  std::string InstructionFor(TutorialStep step) const;
  // The completion flag of a control step.
  bool& CompletionFlag(TutorialStep step);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  host::Routine CR_CheckTutorial();
  // The nine control-step routines (CR_TutorialJoystick … CR_TutorialFireMode) share one shape;
  // this is it, with the step's message, button and animation taken from its table row.
  host::Routine CR_TutorialStep(TutorialStep step);
  host::Routine CR_WaitingNextStep(float delay);
  // Steps 1 to 6 of a control step: flags, step, instruction, board, button, animation.
  void BeginControlStep(TutorialStep step);
  std::function<bool()> FlagIsSet(TutorialStep step);
  // Advances the index, stores it and starts the next entry (or the closing popup).
  void CompleteEntry();
  void StopStepRoutine();
  void ClearFlagsFrom(TutorialStep first);
  void ShowButtonsTaughtBefore(int index);
  void Closed();

  static inline host::Ref<TutorialManager> s_Instance;

  std::string _tutorialStepSaveKey = "TUTORIAL_STEP_SAVE_KEY";
  TutorialStep _currenttutorialStep = TutorialStep::Joystick;
  host::RoutineHandle m_StepRoutine;
  bool m_Running = false;
};

}  // namespace Mirelok
