/*
 * Show and Hide only start a transition; the virtual Begin and Finished steps do the work, so a
 * derived page decides how long each takes. Whoever overrides BeginDeactivatingPage must see that
 * FinishedDeactivatingPage is reached, or the page stays on.
 */
#include "core/ui/animating_main_menu_page.h"

#include "host/content/type_registry.h"
#include "host/ui/canvas.h"
#include "host/core/entity.h"
#include "host/ui/canvas.h"

namespace Core::UI {

void AnimatingMainMenuPage::Register(host::TypeRegistry& registry) {
  registry.Type<AnimatingMainMenuPage>("Core.UI.AnimatingMainMenuPage")
      .Base<host::Behaviour>()
      .Field("canvas", &AnimatingMainMenuPage::canvas)
      .Method("Show", &AnimatingMainMenuPage::Show)
      .Method("Hide", &AnimatingMainMenuPage::Hide)
      .Method("FinishedDeactivatingPage", &AnimatingMainMenuPage::FinishedDeactivatingPage)
      .Method("FinishedActivatingPage", &AnimatingMainMenuPage::FinishedActivatingPage);
}

void AnimatingMainMenuPage::Hide() { BeginDeactivatingPage(); }
void AnimatingMainMenuPage::Show() { BeginActivatingPage(); }

// With a canvas set, only the canvas is switched and the entity's active state is left alone;
// without one the whole entity goes on.
void AnimatingMainMenuPage::BeginActivatingPage() {
  if (host::Canvas* c = canvas.Get())
    c->set_enabled(true);
  else
    entity().SetActive(true);
}

// Makes the same choice between canvas and entity as BeginActivatingPage, so that it turns off
// what that step turned on.
void AnimatingMainMenuPage::FinishedDeactivatingPage() {
  if (host::Canvas* c = canvas.Get())
    c->set_enabled(false);
  else
    entity().SetActive(false);
}

void BasicAnimatingMainMenuPage::Register(host::TypeRegistry& registry) {
  registry.Type<BasicAnimatingMainMenuPage>("Core.UI.BasicAnimatingMainMenuPage").Base<AnimatingMainMenuPage>();
}

// There is no clip to wait for, so the page is already off when Hide returns.
void BasicAnimatingMainMenuPage::BeginDeactivatingPage() { FinishedDeactivatingPage(); }
void BasicAnimatingMainMenuPage::FinishedActivatingPage() {}

}  // namespace Core::UI
