/*
 * Switches the mode-choice page on and off and supplies the two helpers the shop page also uses.
 * Show makes the page visible and then writes the gold once; nothing here listens for later
 * changes, so the label keeps that figure until it is written again.
 */
#include "core/ui/show_mode_menu.h"

#include <string>

#include "core/game/game_manager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/canvas.h"
#include "host/ui/text.h"

namespace Core::UI {

void ShowPageCanvas(host::Behaviour& page, const host::Ref<host::Canvas>& canvas, bool shown) {
  // A canvas that is unset or gone gives null, and the page's whole entity is switched instead.
  if (host::Canvas* c = canvas.Get())
    c->set_enabled(shown);
  else
    page.entity().SetActive(shown);
}

void WriteGold(const host::Ref<host::Text>& label) {
  host::Text* text = label.Get();
  const TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
  if (text && game) text->text = std::to_string(game->GetCurrency());
}

void ShowModeMenu::Register(host::TypeRegistry& registry) {
  registry.Type<ShowModeMenu>("Core.UI.ShowModeMenu")
      .Base<host::Behaviour>()
      .Field("canvas", &ShowModeMenu::canvas)
      .Field("currencyText", &ShowModeMenu::currencyText)
      .Method("Show", &ShowModeMenu::Show)
      .Method("Hide", &ShowModeMenu::Hide);
}

void ShowModeMenu::Show() {
  ShowPageCanvas(*this, canvas, true);
  WriteGold(currencyText);
}

void ShowModeMenu::Hide() { ShowPageCanvas(*this, canvas, false); }

}  // namespace Core::UI
