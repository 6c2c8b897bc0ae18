/*
 * Drives the exit confirmation through simulated Escape presses and checks the window, its title
 * and the application's quit flag. The fixture registers the component types, builds a handler
 * wired to a window and label, and feeds key events to the engine's input system. Each test makes
 * its handler first and then presses keys, because the handler reacts while the engine steps.
 */
#include "play_state/android_back_button_handler.h"

#include <gtest/gtest.h>

#include "host/content/type_registry.h"
#include "host/input/input_system.h"
#include "host/platform/application.h"
#include "host/ui/text.h"
#include "play_state/register_types.h"
#include "support/engine_fixture.h"

namespace {

using Kestrane::AndroidBackButtonHandler;

// Stands in for the main menu's page stack, which handles the back key itself.
class MainMenuStandIn : public host::Behaviour {};

class BackButtonTest : public testing_support::EngineTest {
 protected:
  BackButtonTest() {
    host::TypeRegistry& registry = host::TypeRegistry::Global();
    Kestrane::RegisterPlayStateTypes(registry);
    registry.EnsureRegistered(reinterpret_cast<const void*>(&typeid(MainMenuStandIn)), [](host::TypeRegistry& r) {
      r.Type<MainMenuStandIn>("Core.UI.MainMenu").Base<host::Behaviour>();
    });
    host::Application::ResetQuit();
  }
  ~BackButtonTest() override { host::Application::ResetQuit(); }

  // The entity stays inactive until both references are set, so the handler wakes with its window
  // and label in place.
  AndroidBackButtonHandler& CreateHandler() {
    host::Entity& entity = engine->CreateEntity("Back");
    entity.SetActive(false);
    AndroidBackButtonHandler& handler = entity.AddComponent<AndroidBackButtonHandler>();
    handler.confirmationWindow = &engine->CreateEntity("Confirm");
    handler.titleLabel = &engine->CreateEntity("Title", &handler.confirmationWindow.Get()->transform())
                              .AddComponent<host::Text>();
    entity.SetActive(true);
    Step();
    return handler;
  }
  // Press and release each get their own frame, so a second call counts as a new press.
  void PressEscape() {
    host::InputSystem::Of(*engine).Feed(host::InputEvent::Key(host::KeyCode::Escape, true));
    Step();
    host::InputSystem::Of(*engine).Feed(host::InputEvent::Key(host::KeyCode::Escape, false));
    Step();
  }
};

TEST_F(BackButtonTest, EscapeAsksBeforeLeavingAndASecondPressCloses) {
  AndroidBackButtonHandler& handler = CreateHandler();
  EXPECT_FALSE(handler.confirmationWindow.Get()->activeSelf());
  PressEscape();
  EXPECT_TRUE(handler.isConfirming());
  EXPECT_TRUE(handler.confirmationWindow.Get()->activeSelf());
  EXPECT_EQ(handler.titleLabel.Get()->text, "Exit Game");
  PressEscape();
  EXPECT_FALSE(handler.isConfirming());
  EXPECT_FALSE(handler.confirmationWindow.Get()->activeSelf());
  EXPECT_FALSE(host::Application::quitRequested());
}

TEST_F(BackButtonTest, YesQuits) {
  AndroidBackButtonHandler& handler = CreateHandler();
  PressEscape();
  handler.ConfirmExit();
  EXPECT_TRUE(host::Application::quitRequested());
}

// The menu exists before the handler wakes and before the key is pressed.
TEST_F(BackButtonTest, TheMainMenuKeepsTheKeyForItself) {
  engine->CreateEntity("Menu").AddComponent<MainMenuStandIn>();
  AndroidBackButtonHandler& handler = CreateHandler();
  PressEscape();
  EXPECT_FALSE(handler.isConfirming());
}

}  // namespace
