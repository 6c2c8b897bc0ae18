#pragma once
// Core::UI::ShowModeMenu: the mode-choice page — its canvas (or entity) on and off, with the gold
// written into its label on show.
// Core::UI::ShowShopMenu: the shop page — the same, firing the animator triggers "ShowMenu" and
// "HideMenu" around it.

#include "core/ui/i_main_menu_page.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Animator;
class Canvas;
class Text;
class TypeRegistry;
}  // namespace host

namespace Core::UI {

class ShowModeMenu : public host::Behaviour, public IMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Canvas> canvas;
  host::Ref<host::Text> currencyText;

  void Hide() override;
  void Show() override;
};

class ShowShopMenu : public host::Behaviour, public IMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Canvas> canvas;
  host::Ref<host::Text> currencyText;
  host::Ref<host::Animator> animator;

  void Hide() override;
  void Show() override;
};

// Shared by the small pages: the canvas on or off, else the entity.
void ShowPageCanvas(host::Behaviour& page, const host::Ref<host::Canvas>& canvas, bool shown);
// The game manager's gold into `label`, when both exist.
void WriteGold(const host::Ref<host::Text>& label);

}  // namespace Core::UI
