#pragma once
// The game's menus with the shipped content: every registered type, a data directory and
// preferences of the test's own, a pinned device identifier and a 1280x720 screen. Players click
// through the event system (a press and a release at the widget's centre); keys are pressed for a
// frame.

#include <gtest/gtest.h>

#include <string>

#include "core/game/game_manager.h"
#include "core/ui/main_menu.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/text.h"
#include "host/ui/widget_locator.h"
#include "register_all_types.h"
#include "save_test_support.h"
#include "support/engine_fixture.h"
#include "temp_directory.h"

namespace menu_testing {

class MenuTest : public testing_support::EngineTest {
 protected:
  MenuTest() {
    drakeward::RegisterAllTypes();
    host::Application::SetDataDirectory(directory.path());
    host::Application::SetDeviceUniqueIdentifier(std::string(Core::Data::Testing::k_DeviceIdentifier));
    host::Application::ResetQuit();
    host::PlayerPrefs::Load(directory.path() / "prefs.json");
    // The main menu asks for the notification permission on a device that never answered, and for a
    // review on the 2nd, 5th and 15th start; the menus are tested without those dialogs over them.
    host::PlayerPrefs::SetInt("NotificationsPermission", 1);
    host::PlayerPrefs::SetInt("GameOpened", 15);
    host::Screen::SetSize(1280, 720);
  }
  ~MenuTest() override {
    engine.reset();
    host::PlayerPrefs::Load(directory.path() / "prefs.json");  // nothing left for the exit save
    host::Application::ResetQuit();
  }

  void Open(const std::string& scene) {
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow(scene);
    Step();
  }
  // Steps until the active scene is `scene` (a background load takes a few frames), then one frame
  // more, so its behaviours have started.
  bool StepUntilScene(const std::string& scene, float seconds = 2.0f) {
    for (float t = 0.0f; t < seconds && engine->activeScene().name() != scene; t += k_Frame) Step();
    if (engine->activeScene().name() != scene) return false;
    Step();
    return true;
  }
  host::InputSystem& input() { return host::InputSystem::Of(*engine); }

  // A click on the widget at `path`, as a player makes it; fails the test when it is not on screen.
  void Click(const std::string& path) {
    const std::optional<glm::vec2> at = host::MakeWidgetResolver(*engine)(path);
    ASSERT_TRUE(at) << "no widget on screen at " << path;
    input().Feed(host::InputEvent::Button(host::MouseButton::Left, true, *at));
    Step();
    input().Feed(host::InputEvent::Button(host::MouseButton::Left, false, *at));
    Step();
  }
  void Press(host::KeyCode key) {
    input().Feed(host::InputEvent::Key(key, true));
    Step();
    input().Feed(host::InputEvent::Key(key, false));
    Step();
  }

  std::string CurrentPage() const {
    host::Entity* menu = engine->Find("Menu");
    Core::UI::IMainMenuPage* page = menu ? menu->GetComponent<Core::UI::MainMenu>()->currentPage() : nullptr;
    auto* behaviour = dynamic_cast<host::Behaviour*>(page);
    return behaviour ? behaviour->entity().name() : "";
  }
  Core::UI::MainMenu& Menu() const { return *engine->Find("Menu")->GetComponent<Core::UI::MainMenu>(); }
  std::string Label(const std::string& path) const {
    host::Entity* entity = engine->Find(path);
    return entity && entity->GetComponent<host::Text>() ? entity->GetComponent<host::Text>()->text : "<none>";
  }
  TowerDefense::Game::GameManager& Game() const { return *TowerDefense::Game::GameManager::instance(); }

  Core::Data::Testing::TempDirectory directory;
};

}  // namespace menu_testing
