/*
 * Runs the shop page: Show and Hide first fire their animator trigger, then switch the canvas or
 * entity through ShowPageCanvas, and Show ends by writing the gold with WriteGold.
 */
#include "core/ui/show_mode_menu.h"

#include "host/animation/animator.h"
#include "host/content/type_registry.h"
#include "host/ui/canvas.h"
#include "host/ui/text.h"

namespace Core::UI {

void ShowShopMenu::Register(host::TypeRegistry& registry) {
  registry.Type<ShowShopMenu>("Core.UI.ShowShopMenu")
      .Base<host::Behaviour>()
      .Field("canvas", &ShowShopMenu::canvas)
      .Field("currencyText", &ShowShopMenu::currencyText)
      .Field("animator", &ShowShopMenu::animator)
      .Method("Show", &ShowShopMenu::Show)
      .Method("Hide", &ShowShopMenu::Hide);
}

void ShowShopMenu::Show() {
  // The animator is optional: with none set, the page still shows and hides through
  // ShowPageCanvas.
  if (host::Animator* a = animator.Get()) a->SetTrigger("ShowMenu");
  ShowPageCanvas(*this, canvas, true);
  WriteGold(currencyText);
}

void ShowShopMenu::Hide() {
  if (host::Animator* a = animator.Get()) a->SetTrigger("HideMenu");
  ShowPageCanvas(*this, canvas, false);
}

}  // namespace Core::UI
