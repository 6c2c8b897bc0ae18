// The modal window: accept and decline run their actions once and clear both buttons, hiding by any
// road clears them too, and a second window (the menu scene loaded again) destroys itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/model_window_scripts.h"
#include "host/core/entity.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using Core::UI::ModelWindowScripts;

// Tests open the window, add actions and press buttons by invoking onClick directly, without
// pointer input. Actions write to ran, which shows which of them ran and in what order.
class ModalWindow : public testing_support::EngineTest {
 protected:
  ModalWindow() { window = &CreateWindow("ModalWindow"); }

  // Builds a window with each text and button on a child of its own. The root is inactive while
  // the fields are wired and is activated last, so the window's start-up code finds them filled
  // in.
  ModelWindowScripts& CreateWindow(const char* name) {
    host::Entity& root = engine->CreateEntity(name);
    root.SetActive(false);
    auto& w = root.AddComponent<ModelWindowScripts>();
    w.TitleText = &Child(root, "Title").AddComponent<host::Text>();
    w.BodyText = &Child(root, "Body").AddComponent<host::Text>();
    w.AcceptButton = &Child(root, "Accept").AddComponent<host::Button>();
    w.AcceptButtonText = &Child(root, "AcceptLabel").AddComponent<host::Text>();
    w.DeclineButton = &Child(root, "Decline").AddComponent<host::Button>();
    w.DeclineButtonText = &Child(root, "DeclineLabel").AddComponent<host::Text>();
    root.SetActive(true);
    return w;
  }
  host::Entity& Child(host::Entity& parent, const char* name) {
    host::Entity& child = engine->CreateEntity(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
  }
  host::Button& Accept() const { return *window->AcceptButton.Get(); }
  host::Button& Decline() const { return *window->DeclineButton.Get(); }

  ModelWindowScripts* window = nullptr;
  std::vector<std::string> ran;
};

// The second AddHandlers call adds to the first instead of replacing it, so one press runs both
// accept actions in the order they were added. The decline action is discarded unrun.
TEST_F(ModalWindow, AcceptRunsEveryAddedActionOnceAndClearsBothButtons) {
  window->OpenModelWIndowWithInstructions("Not enough gold", "You need 200 gold.", "OK", "Cancel");
  EXPECT_EQ(window->TitleText->text, "Not enough gold");
  EXPECT_EQ(window->DeclineButtonText->text, "Cancel");
  window->AddHandlers([&] { ran.push_back("accept 1"); }, [&] { ran.push_back("decline"); });
  window->AddHandlers([&] { ran.push_back("accept 2"); });
  Accept().onClick.Invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"accept 1", "accept 2"}));
  EXPECT_EQ(Accept().onClick.listenerCount(), 0u);
  EXPECT_EQ(Decline().onClick.listenerCount(), 0u);
  // Both listener lists are empty by now, so neither press adds to the two entries already in ran.
  Accept().onClick.Invoke();
  Decline().onClick.Invoke();
  EXPECT_EQ(ran.size(), 2u);
}

// Answering with one button must also clear the other. Otherwise this question's accept action
// would still be attached when the window opens for the next one.
TEST_F(ModalWindow, DeclineRunsItsActionAndNotTheAccept) {
  window->OpenModelWIndowWithInstructions("Unlock", "Unlock this dragon?", "Yes", "No");
  window->AddHandlers([&] { ran.push_back("accept"); }, [&] { ran.push_back("decline"); });
  Decline().onClick.Invoke();
  EXPECT_EQ(ran, (std::vector<std::string>{"decline"}));
  EXPECT_EQ(Accept().onClick.listenerCount(), 0u);
}

// No button is pressed here, so Hide itself has to drop the actions. An accept left over from this
// notice would otherwise run with the next window's answer.
TEST_F(ModalWindow, HidingByTheBackKeyClearsTheHandlers) {
  window->OpenModelWIndowWithInstructions("Notice", "Saved.", "OK");
  window->AddHandlers([&] { ran.push_back("accept"); });
  window->Hide();  // what the page stack's Back() does on Escape
  Accept().onClick.Invoke();
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(window->entity().activeSelf());
}

// Opening without a decline label hides that button, and opening with one has to switch it back
// on, since the same window serves both kinds of message.
TEST_F(ModalWindow, ANoticeHidesTheDeclineButtonAndAQuestionShowsItAgain) {
  window->OpenModelWIndowWithInstructions("Notice", "Saved.", "OK");
  EXPECT_FALSE(Decline().entity().activeSelf());
  window->OpenModelWIndowWithInstructions("Question", "Sure?", "Yes", "No");
  EXPECT_TRUE(Decline().entity().activeSelf());
}

// The first window holds the instance and survives scene loads. A later one must give way to it
// without taking over the instance.
TEST_F(ModalWindow, OneWindowForTheWholeRun) {
  EXPECT_EQ(ModelWindowScripts::Instance(), window);
  EXPECT_TRUE(window->entity().survivesSceneLoads());
  // The reference is valid only until the step below, during which the second window's entity goes
  // away. After that the test looks it up by name and leaves the reference alone.
  ModelWindowScripts& copy = CreateWindow("ModalWindowCopy");
  Step();
  EXPECT_EQ(ModelWindowScripts::Instance(), window);
  EXPECT_EQ(engine->Find("ModalWindowCopy"), nullptr);
  (void)copy;
}

}  // namespace
