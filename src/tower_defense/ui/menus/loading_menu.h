#pragma once
// TowerDefense::UI::LoadingMenu: the loading page. Load(scene) shows it (through the main menu's
// page stack when there is one) and loads the scene in the host's background load, writing the
// progress into the slider and label every 0.1 s of real time (a level left at time scale 0 does
// not stall it). One load at a time: a second Load while one runs is ignored with a warning. A
// scene that cannot be loaded is logged and the page goes back to the one before it.

#include <memory>
#include <string>

#include "core/ui/simple_main_menu_page.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class AsyncOperation;
class Slider;
class Text;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::UI {

class LoadingMenu : public Core::UI::SimpleMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Slider> loadingSlider;
  host::Ref<host::Text> loadingProgress;
  std::shared_ptr<host::AsyncOperation> progress;

  void Load(const std::string& levelName);
  bool isLoading() const;

  // "Loading... 45%" for a progress fraction of 0.45.
  static std::string ProgressText(float fraction);

 private:
  host::Routine LoadingProgress(std::string levelName);
  void ShowProgress(float fraction);
};

}  // namespace TowerDefense::UI
