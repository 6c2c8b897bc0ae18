#pragma once
// Core::UI::ClipAnimatingMainMenuPage: an animated page that plays clips of the Animation on its
// entity. Show() turns the page on and plays `showClip` (whose end event may call
// FinishedActivatingPage); Hide() plays `hideClip`, whose end event calls FinishedDeactivatingPage to
// turn the page off. Without the animation or the clip the page turns off at once. While it hides,
// a CanvasGroup on its entity stops taking clicks, so the page coming in is the one that answers.

#include <string>

#include "core/ui/animating_main_menu_page.h"
#include "host/core/ref.h"

namespace host {
class Animation;
class TypeRegistry;
}  // namespace host

namespace Core::UI {

class ClipAnimatingMainMenuPage : public AnimatingMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Animation> animation;  // the own entity's when empty
  std::string showClip = "Show";
  std::string hideClip = "Hide";

  void BeginDeactivatingPage() override;
  void BeginActivatingPage() override;
  void FinishedActivatingPage() override;

 private:
  host::Animation* LazyAnimation();
  void SetTakesClicks(bool takes);
};

}  // namespace Core::UI
