#pragma once
// Core::UI::AnimatingMainMenuPage: a page whose hiding and showing run through steps that derived
// pages and animation events finish. Show() begins activating (the canvas or entity goes on), then
// FinishedActivatingPage() is the derived page's end of the show; Hide() begins deactivating and
// FinishedDeactivatingPage() (called at the end of a hide clip, or at once) turns it off.
// BasicAnimatingMainMenuPage finishes hiding at once and does nothing at the end of a show.
//
// The host's clips carry time and events but no curves yet, so a page with a clip of its own
// shows and hides on the clip's events without visible motion.

#include "core/ui/i_main_menu_page.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Canvas;
class TypeRegistry;
}  // namespace host

namespace Core::UI {

class AnimatingMainMenuPage : public host::Behaviour, public IMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Canvas> canvas;

  void Hide() override;
  void Show() override;
  virtual void BeginDeactivatingPage() = 0;
  virtual void FinishedDeactivatingPage();
  virtual void BeginActivatingPage();
  virtual void FinishedActivatingPage() = 0;
};

class BasicAnimatingMainMenuPage : public AnimatingMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  void BeginDeactivatingPage() override;
  void FinishedActivatingPage() override;
};

}  // namespace Core::UI
