/*
 * Runs the controls tutorial as a chain of routines over tutorialOrderList. CheckTutorial loads
 * the stored index and either opens the welcome popup or marks the tutorial done; StartTutorial
 * then enters the chain through CheckEndTutorial. Each entry's routine waits for a flag or a delay
 * and ends in CompleteEntry, which advances and stores currentStepIndex and calls CheckEndTutorial
 * again, until the list is used up and the finish popup appears. The state shared along the way is
 * currentStepIndex, the completion flags, the handle of the running routine and m_Running, which
 * pairs the shown and closed events.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/animation/animator.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/input/input.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/text.h"
#include "play_state/game_manager.h"

namespace Mirelok {

std::string_view ToString(TutorialStep step) {
  switch (step) {
    case TutorialStep::Joystick: return "Joystick";
    case TutorialStep::DodgeR: return "DodgeR";
    case TutorialStep::DodgeL: return "DodgeL";
    case TutorialStep::Jump: return "Jump";
    case TutorialStep::Fly: return "Fly";
    case TutorialStep::Sprint: return "Sprint";
    case TutorialStep::Melee: return "Melee";
    case TutorialStep::FireBtn: return "FireBtn";
    case TutorialStep::FireMode: return "FireMode";
    case TutorialStep::Waiting: return "Waiting";
    case TutorialStep::Done: return "Done";
  }
  // Reached only by a value that is no enumerator, such as a bad cast.
  return "?";
}

namespace {

// One row per control step, in enumeration order.
struct TutorialStepRow {
  // These are pointers to members, so one constant table serves any manager; they are read as
  // this->*row.message.
  std::string TutorialManager::*message;
  std::string TutorialManager::*keys;
  host::Ref<host::Entity> TutorialManager::*button;  // null: the step reveals no button
  // Value given to the animator's AniIndex. It counts from 1, so the row at index 3, Jump, holds
  // 4.
  int aniIndex;
};

// RowOf indexes this table with the enumerator's value, so a new control step needs its row at the
// same position here.
constexpr TutorialStepRow k_TutorialSteps[k_ControlStepCount] = {
    {&TutorialManager::JoystickMessage, &TutorialManager::JoystickKeys, nullptr, 1},
    {&TutorialManager::DodgeRMessage, &TutorialManager::DodgeRKeys, nullptr, 2},
    {&TutorialManager::DodgeLMessage, &TutorialManager::DodgeLKeys, nullptr, 3},
    {&TutorialManager::jumpMessage, &TutorialManager::jumpKeys, &TutorialManager::JumpBtn, 4},
    {&TutorialManager::flyMessage, &TutorialManager::flyKeys, &TutorialManager::FlyBtn, 5},
    {&TutorialManager::sprintMessage, &TutorialManager::sprintKeys, &TutorialManager::SprintBtn, 6},
    {&TutorialManager::meleeMessage, &TutorialManager::meleeKeys, &TutorialManager::MeleeBtn, 7},
    {&TutorialManager::fireBtnMessage, &TutorialManager::fireBtnKeys, &TutorialManager::FireBtn, 8},
    {&TutorialManager::firemodeMessage, &TutorialManager::firemodeKeys, &TutorialManager::FireModeBtn, 9},
};

// There is no range check: pass control steps only, since Waiting and Done have no row. Callers
// that may hold another step test IsControlStep first.
const TutorialStepRow& RowOf(TutorialStep step) { return k_TutorialSteps[static_cast<int>(step)]; }

// An empty reference is skipped, so a scene may leave any of these entities unset.
void SetTutorialEntityActive(const host::Ref<host::Entity>& entity, bool active) {
  if (host::Entity* e = entity.Get()) e->SetActive(active);
}

// A step change only sets the value (the store writes its file when the game closes): writing the
// file takes milliseconds, more than a frame may spend. Closing the tutorial writes it at once.
void StoreTutorialInt(const std::string& key, int value) { host::PlayerPrefs::SetInt(key, value); }

void SaveTutorialProgress() { host::PlayerPrefs::Save(); }

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void TutorialManager::Awake() {
  // The older manager is destroyed before s_Instance is overwritten, because afterwards nothing
  // here would refer to it. The comparison with this keeps a manager from destroying itself.
  if (TutorialManager* previous = s_Instance.Get(); previous && previous != this) host::DestroyImmediate(previous);
  s_Instance = this;
}

// The event is class-wide and not tied to one manager, so OnDisable must undo this subscription;
// otherwise a disabled manager would still start the check.
void TutorialManager::OnEnable() {
  Kestrane::GameManager::CompleteLoadingModel.Subscribe(this, &TutorialManager::OnCompleteLoadingModel);
}

// The container stays hidden until CheckTutorial decides that there is something left to teach.
void TutorialManager::Start() { SetTutorialEntityActive(container, false); }

void TutorialManager::OnDisable() {
  Kestrane::GameManager::CompleteLoadingModel.Unsubscribe(this, &TutorialManager::OnCompleteLoadingModel);
}

// The check needs a delay, so it runs as a routine and this handler returns without waiting for
// it.
void TutorialManager::OnCompleteLoadingModel() { StartRoutine(CR_CheckTutorial()); }

host::Routine TutorialManager::CR_CheckTutorial() {
  // Every behaviour of the scene has run its Start by then, including the hiding of `container`.
  co_await host::Seconds(0.05f);
  CheckTutorial();
}

// --- the check and the popups ---------------------------------------------------------------------

void TutorialManager::CheckTutorial() {
  // A disabled tutorial neither reads nor changes the stored progress, so enabling it later
  // resumes from the old index.
  if (!enableTuroial) {
    set_CurrentTutorialStep(TutorialStep::Done);
    EnableButtons(true);
    return;
  }
  // A stored index below 0 would index the order list before its start.
  currentStepIndex = std::max(0, host::PlayerPrefs::GetInt(TutorialStepSaveKey(), 0));
  // The flag reads 0 while it has never been stored. The first run resets the index in memory and
  // in the store, then sets the flag to 1, so later checks keep the player's progress.
  if (host::PlayerPrefs::GetInt(FirstLoadGameKey, 0) == 0) {
    currentStepIndex = 0;
    host::PlayerPrefs::SetInt(TutorialStepSaveKey(), 0);
    StoreTutorialInt(FirstLoadGameKey, 1);
    SaveTutorialProgress();
  }
  // With 9 entries a stored 4 reopens the popup and resumes at the fifth entry, while 9 means
  // finished. An empty list also counts as finished.
  if (currentStepIndex < static_cast<int>(tutorialOrderList.size())) {
    // No entry runs behind the welcome popup; the chain begins with StartTutorial.
    set_CurrentTutorialStep(TutorialStep::Waiting);
    SetTutorialEntityActive(gameplayUI, false);
    SetTutorialEntityActive(container, true);
    SetTutorialEntityActive(notificationPopup, true);
    SetTutorialEntityActive(startTutorialBtn, true);
    SetTutorialEntityActive(finishTutorialBtn, false);
    SetTutorialEntityActive(instructionBoard, false);
    if (host::Text* text = notificationText.Get()) text->text = welcomeMessage;
    SetTutorialEntityActive(animationContainer, false);
    ShowButtonsTaughtBefore(currentStepIndex);
    // A repeated check while the tutorial is open refreshes the popup but does not raise the event
    // a second time.
    if (!m_Running) {
      m_Running = true;
      onTutorialShown.Invoke();
    }
    return;
  }
  // Everything was taught earlier, so the game UI and all control buttons come back without a
  // popup.
  SetTutorialEntityActive(container, false);
  SetTutorialEntityActive(gameplayUI, true);
  set_CurrentTutorialStep(TutorialStep::Done);
  EnableButtons(true);
}

// Stopping the old routine first is essential: two running routines would each advance
// currentStepIndex, and entries would be skipped. The chain starts again at the current entry, not
// at the beginning of the list.
void TutorialManager::StartTutorial() {
  StopStepRoutine();
  SetTutorialEntityActive(notificationPopup, false);
  SetTutorialEntityActive(instructionBoard, true);
  CheckEndTutorial();
}

// Reuses the welcome popup with another text and the other button. The tutorial still counts as
// running here; m_Running is cleared only when EndTutorial or Skip calls Closed.
void TutorialManager::FinishTotalTutorial() {
  SetTutorialEntityActive(notificationPopup, true);
  if (host::Text* text = notificationText.Get()) text->text = finishMessage;
  SetTutorialEntityActive(startTutorialBtn, false);
  SetTutorialEntityActive(finishTutorialBtn, true);
  SetTutorialEntityActive(instructionBoard, false);
  set_CurrentTutorialStep(TutorialStep::Waiting);
  // Starting at Joystick clears the flags of all control steps.
  ClearFlagsFrom(TutorialStep::Joystick);
  SetTutorialEntityActive(animationContainer, false);
}

// Stores no index of its own. When the finish popup appears after the last entry, CompleteEntry
// has already stored the list's size, and the save at the end writes it out.
void TutorialManager::EndTutorial() {
  StopStepRoutine();
  SetTutorialEntityActive(container, false);
  SetTutorialEntityActive(gameplayUI, true);
  set_CurrentTutorialStep(TutorialStep::Done);
  EnableButtons(true);
  Closed();
  SaveTutorialProgress();
}

void TutorialManager::Skip() {
  // The step routine stops here: a flag set later in the scene must not move the index past the end.
  StopStepRoutine();
  SetTutorialEntityActive(gameplayUI, true);
  SetTutorialEntityActive(container, false);
  // The list's size is the value CheckTutorial takes as finished: with 9 entries 9 is stored, and
  // the next check opens no popup.
  currentStepIndex = static_cast<int>(tutorialOrderList.size());
  StoreTutorialInt(TutorialStepSaveKey(), currentStepIndex);
  set_CurrentTutorialStep(TutorialStep::Done);
  EnableButtons(true);
  Closed();
  SaveTutorialProgress();
}

// Changes only the stored index. currentStepIndex and a running entry go on as they are, and the
// next CheckTutorial reads the 0, unless the running entry has stored its own progress by then.
void TutorialManager::ResetTutorial() { StoreTutorialInt(TutorialStepSaveKey(), 0); }

void TutorialManager::EnableButtons(bool flag) {
  SetTutorialEntityActive(JumpBtn, flag);
  SetTutorialEntityActive(FlyBtn, flag);
  SetTutorialEntityActive(MeleeBtn, flag);
  SetTutorialEntityActive(SprintBtn, flag);
  SetTutorialEntityActive(FireModeBtn, flag);
  SetTutorialEntityActive(FireBtn, flag);
}

// Hides all six buttons, then reveals those of the entries before index. With the order Joystick,
// DodgeR, DodgeL, Jump, Fly and index 4, only JumpBtn is shown.
void TutorialManager::ShowButtonsTaughtBefore(int index) {
  EnableButtons(false);
  // The upper limit keeps an index past the end from reading outside the list.
  const int end = std::min(index, static_cast<int>(tutorialOrderList.size()));
  for (int i = 0; i < end; ++i) {
    const TutorialStep step = tutorialOrderList[static_cast<std::size_t>(i)];
    // Waiting and Done entries may stand in the list but have no table row to look up.
    if (!IsControlStep(step)) continue;
    // The member pointer is null for the joystick and the two dodges, which have no button to
    // reveal.
    if (auto button = RowOf(step).button) SetTutorialEntityActive(this->*button, true);
  }
}

void TutorialManager::Closed() {
  // Closing twice, or closing a tutorial that was never shown, raises no event. m_Running is
  // cleared before the event, so a handler that calls Skip or EndTutorial does not raise it again.
  if (!m_Running) return;
  m_Running = false;
  onTutorialClosed.Invoke();
}

// --- entries --------------------------------------------------------------------------------------

void TutorialManager::CheckEndTutorial() {
  // Both StartTutorial and CompleteEntry come through here. An index equal to the list's size
  // leads to the finish popup, which an empty list reaches at once.
  if (currentStepIndex < static_cast<int>(tutorialOrderList.size())) MoveNextTutorialStep(currentStepIndex);
  else FinishTotalTutorial();
}

// Starts one entry and keeps its handle. No other step routine may be running, because the old
// handle is replaced and not stopped; StartTutorial and CompleteEntry clear it beforehand. The
// index only selects the entry: CompleteEntry advances currentStepIndex, so the two should be
// equal, as CheckEndTutorial passes them.
void TutorialManager::MoveNextTutorialStep(int index) {
  if (index < 0 || index >= static_cast<int>(tutorialOrderList.size()))
    throw host::ArgumentOutOfRangeError(
        fmt::format("Tutorial entry {} is outside the order list of {}", index, tutorialOrderList.size()));
  const TutorialStep step = tutorialOrderList[static_cast<std::size_t>(index)];
  if (IsControlStep(step)) m_StepRoutine = StartRoutine(CR_TutorialStep(step));
  else if (step == TutorialStep::Waiting) m_StepRoutine = StartRoutine(CR_WaitingNextStep(timeWaiting));
  // Done starts nothing: the tutorial stays where it is until Skip.
}

// Joins the message and the keys with a line break when a mouse is present and the step has keys;
// otherwise the message stands alone. A step that is not a control step gives an empty string.
std::string TutorialManager::InstructionFor(TutorialStep step) const {
  if (!IsControlStep(step)) return {};
  const TutorialStepRow& row = RowOf(step);
  const std::string& keys = this->*row.keys;
  if (keys.empty() || !host::Input::mousePresent()) return this->*row.message;
  return fmt::format("{}\n{}", this->*row.message, keys);
}

// Returns a reference, so the same lookup serves ClearFlagsFrom, which writes the flag, and
// FlagIsSet, which reads it. Waiting and Done leave the switch and end in the exception.
bool& TutorialManager::CompletionFlag(TutorialStep step) {
  switch (step) {
    case TutorialStep::Joystick: return isCompleteJoystick;
    case TutorialStep::DodgeR: return isCompleteDodgeR;
    case TutorialStep::DodgeL: return isCompleteDodgeL;
    case TutorialStep::Jump: return isCompleteJump;
    case TutorialStep::Fly: return isCompleteFly;
    case TutorialStep::Sprint: return isCompleteSprint;
    case TutorialStep::Melee: return isCompleteMelee;
    case TutorialStep::FireBtn: return isCompleteFireBtn;
    case TutorialStep::FireMode: return isCompleteFireMode;
    case TutorialStep::Waiting:
    case TutorialStep::Done: break;
  }
  throw host::ArgumentError(fmt::format("Tutorial step {} has no completion flag", Mirelok::ToString(step)));
}

// Goes by enumeration order, not by tutorialOrderList: starting from DodgeL it leaves Joystick and
// DodgeR alone and clears DodgeL up to FireMode.
void TutorialManager::ClearFlagsFrom(TutorialStep first) {
  for (int s = static_cast<int>(first); s < k_ControlStepCount; ++s) CompletionFlag(static_cast<TutorialStep>(s)) = false;
}

// The flags are cleared before anything is shown. Otherwise a control used during an earlier entry
// would complete this step at once, and the player would never see its instruction.
void TutorialManager::BeginControlStep(TutorialStep step) {
  const TutorialStepRow& row = RowOf(step);
  ClearFlagsFrom(step);
  set_CurrentTutorialStep(step);
  if (host::Text* text = instructionText.Get()) text->text = InstructionFor(step);
  SetTutorialEntityActive(instructionBoard, true);
  SetTutorialEntityActive(animationContainer, true);
  // The button is only ever switched on here, so it stays visible through the entries that follow.
  if (row.button) SetTutorialEntityActive(this->*row.button, true);
  if (host::Animator* demonstration = animator.Get()) demonstration->SetInteger("AniIndex", row.aniIndex);
}

// Sets the step up, then sleeps until the scene reports the control through its OnComplete call.
// There is no time limit; apart from the flag, only stopping the routine ends the wait.
host::Routine TutorialManager::CR_TutorialStep(TutorialStep step) {
  BeginControlStep(step);
  co_await host::Until(FlagIsSet(step));
  CompleteEntry();
}

// A pause between control steps: the board and the demonstration are hidden for the delay. All
// flags are cleared at its start, so a control used during the pause can set its flag again, and
// the next control step clears its own.
host::Routine TutorialManager::CR_WaitingNextStep(float delay) {
  ClearFlagsFrom(TutorialStep::Joystick);
  set_CurrentTutorialStep(TutorialStep::Waiting);
  SetTutorialEntityActive(instructionBoard, false);
  SetTutorialEntityActive(animationContainer, false);
  co_await host::Seconds(delay);
  CompleteEntry();
}

// The step is captured by value and the flag is looked up on each call, so a change made after the
// wait began is seen. The captured this means the manager must outlive the wait.
std::function<bool()> TutorialManager::FlagIsSet(TutorialStep step) {
  return [this, step] { return CompletionFlag(step); };
}

void TutorialManager::CompleteEntry() {
  // The routine that calls this is ending; the next entry's routine takes its place.
  m_StepRoutine = {};
  // The index moves on before the next entry starts, so leaving the game during the fourth entry
  // resumes at that entry. Completing the last of 9 entries stores 9.
  ++currentStepIndex;
  StoreTutorialInt(TutorialStepSaveKey(), currentStepIndex);
  // This has to come last: it may put the next routine's handle into m_StepRoutine, and clearing
  // the member afterwards would leave that routine impossible to stop.
  CheckEndTutorial();
}

// Clearing the handle makes a second call harmless, and it does nothing when no entry is running.
void TutorialManager::StopStepRoutine() {
  if (m_StepRoutine) StopRoutine(m_StepRoutine);
  m_StepRoutine = {};
}

// --- registration ---------------------------------------------------------------------------------

void TutorialManager::Register(host::TypeRegistry& registry) {
  // Scene data names the entries of tutorialOrderList by these strings, so renaming one breaks
  // data that uses it.
  registry.Enum<TutorialStep>("_Mirelok.TutorialStep", {{"Joystick", TutorialStep::Joystick},
                                                        {"DodgeR", TutorialStep::DodgeR},
                                                        {"DodgeL", TutorialStep::DodgeL},
                                                        {"Jump", TutorialStep::Jump},
                                                        {"Fly", TutorialStep::Fly},
                                                        {"Sprint", TutorialStep::Sprint},
                                                        {"Melee", TutorialStep::Melee},
                                                        {"FireBtn", TutorialStep::FireBtn},
                                                        {"FireMode", TutorialStep::FireMode},
                                                        {"Waiting", TutorialStep::Waiting},
                                                        {"Done", TutorialStep::Done}});
  // The strings are the names scene data uses, whatever the member is called: TutorialStepSaveKey
  // and CurrentTutorialStep map to the private fields behind the accessors. A renamed member can
  // keep its string, and so keep existing scenes loading. The methods are listed so that
  // configured events, such as those of the popup's buttons and the controls, can call them by
  // name.
  registry.Type<TutorialManager>("_Mirelok.TutorialManager")
      .Base<host::Behaviour>()
      .Field("TutorialStepSaveKey", &TutorialManager::_tutorialStepSaveKey)
      .Field("CurrentTutorialStep", &TutorialManager::_currenttutorialStep)
      .Field("JumpBtn", &TutorialManager::JumpBtn)
      .Field("FlyBtn", &TutorialManager::FlyBtn)
      .Field("SprintBtn", &TutorialManager::SprintBtn)
      .Field("MeleeBtn", &TutorialManager::MeleeBtn)
      .Field("FireBtn", &TutorialManager::FireBtn)
      .Field("FireModeBtn", &TutorialManager::FireModeBtn)
      .Field("container", &TutorialManager::container)
      .Field("notificationPopup", &TutorialManager::notificationPopup)
      .Field("gameplayUI", &TutorialManager::gameplayUI)
      .Field("instructionBoard", &TutorialManager::instructionBoard)
      .Field("startTutorialBtn", &TutorialManager::startTutorialBtn)
      .Field("finishTutorialBtn", &TutorialManager::finishTutorialBtn)
      .Field("instructionText", &TutorialManager::instructionText)
      .Field("notificationText", &TutorialManager::notificationText)
      .Field("animator", &TutorialManager::animator)
      .Field("animationContainer", &TutorialManager::animationContainer)
      .Field("enableTuroial", &TutorialManager::enableTuroial)
      .Field("timeWaiting", &TutorialManager::timeWaiting)
      .Field("welcomeMessage", &TutorialManager::welcomeMessage)
      .Field("JoystickMessage", &TutorialManager::JoystickMessage)
      .Field("DodgeRMessage", &TutorialManager::DodgeRMessage)
      .Field("DodgeLMessage", &TutorialManager::DodgeLMessage)
      .Field("jumpMessage", &TutorialManager::jumpMessage)
      .Field("flyMessage", &TutorialManager::flyMessage)
      .Field("sprintMessage", &TutorialManager::sprintMessage)
      .Field("meleeMessage", &TutorialManager::meleeMessage)
      .Field("fireBtnMessage", &TutorialManager::fireBtnMessage)
      .Field("firemodeMessage", &TutorialManager::firemodeMessage)
      .Field("FirstLoadGameKey", &TutorialManager::FirstLoadGameKey)
      .Field("finishMessage", &TutorialManager::finishMessage)
      .Field("tutorialOrderList", &TutorialManager::tutorialOrderList)
      .Field("currentStepIndex", &TutorialManager::currentStepIndex)
      .Field("isCompleteJoystick", &TutorialManager::isCompleteJoystick)
      .Field("isCompleteDodgeR", &TutorialManager::isCompleteDodgeR)
      .Field("isCompleteDodgeL", &TutorialManager::isCompleteDodgeL)
      .Field("isCompleteJump", &TutorialManager::isCompleteJump)
      .Field("isCompleteFly", &TutorialManager::isCompleteFly)
      .Field("isCompleteSprint", &TutorialManager::isCompleteSprint)
      .Field("isCompleteMelee", &TutorialManager::isCompleteMelee)
      .Field("isCompleteFireBtn", &TutorialManager::isCompleteFireBtn)
      .Field("isCompleteFireMode", &TutorialManager::isCompleteFireMode)
      .Field("isFirstGame", &TutorialManager::isFirstGame)
      .Field("JoystickKeys", &TutorialManager::JoystickKeys)
      .Field("DodgeRKeys", &TutorialManager::DodgeRKeys)
      .Field("DodgeLKeys", &TutorialManager::DodgeLKeys)
      .Field("jumpKeys", &TutorialManager::jumpKeys)
      .Field("flyKeys", &TutorialManager::flyKeys)
      .Field("sprintKeys", &TutorialManager::sprintKeys)
      .Field("meleeKeys", &TutorialManager::meleeKeys)
      .Field("fireBtnKeys", &TutorialManager::fireBtnKeys)
      .Field("firemodeKeys", &TutorialManager::firemodeKeys)
      .Field("onTutorialShown", &TutorialManager::onTutorialShown)
      .Field("onTutorialClosed", &TutorialManager::onTutorialClosed)
      .Method("StartTutorial", &TutorialManager::StartTutorial)
      .Method("CheckTutorial", &TutorialManager::CheckTutorial)
      .Method("MoveNextTutorialStep", &TutorialManager::MoveNextTutorialStep)
      .Method("CheckEndTutorial", &TutorialManager::CheckEndTutorial)
      .Method("FinishTotalTutorial", &TutorialManager::FinishTotalTutorial)
      .Method("EndTutorial", &TutorialManager::EndTutorial)
      .Method("Skip", &TutorialManager::Skip)
      .Method("ResetTutorial", &TutorialManager::ResetTutorial)
      .Method("EnableButtons", &TutorialManager::EnableButtons)
      .Method("OnCompleteJoystickTutorial", &TutorialManager::OnCompleteJoystickTutorial)
      .Method("OnCompleteDodgeRTutorial", &TutorialManager::OnCompleteDodgeRTutorial)
      .Method("OnCompleteDodgeLTutorial", &TutorialManager::OnCompleteDodgeLTutorial)
      .Method("OnCompleteJumpTutorial", &TutorialManager::OnCompleteJumpTutorial)
      .Method("OnCompleteFlyTutorial", &TutorialManager::OnCompleteFlyTutorial)
      .Method("OnCompleteSprintTutorial", &TutorialManager::OnCompleteSprintTutorial)
      .Method("OnCompleteMeleeTutorial", &TutorialManager::OnCompleteMeleeTutorial)
      .Method("OnCompleteFireBtnTutorial", &TutorialManager::OnCompleteFireBtnTutorial)
      .Method("OnCompleteFireModeTutorial", &TutorialManager::OnCompleteFireModeTutorial);
}

}  // namespace Mirelok
