/*
 * Shows a menu page and keeps its gold label current through the GoldRefresh event. Show turns the
 * page on, writes the gold and subscribes ShowCurrency; Hide, OnDisable and OnDestroy all end in
 * Unsubscribe, with m_Subscribed recording which state holds. Only Show subscribes, so a page that
 * was disabled and enabled again hears nothing until its next Show.
 */
#include "core/ui/simple_main_menu_page.h"

#include <string>

#include "core/game/game_manager.h"
#include "core/ui/gold_refresh.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/canvas.h"
#include "host/ui/text.h"

namespace Core::UI {

void SimpleMainMenuPage::Register(host::TypeRegistry& registry) {
  registry.Type<SimpleMainMenuPage>("Core.UI.SimpleMainMenuPage")
      .Base<host::Behaviour>()
      .Field("canvas", &SimpleMainMenuPage::canvas)
      .Field("currencyText", &SimpleMainMenuPage::currencyText)
      .Method("Show", &SimpleMainMenuPage::Show)
      .Method("Hide", &SimpleMainMenuPage::Hide)
      .Method("ShowCurrency", &SimpleMainMenuPage::ShowCurrency);
}

void SimpleMainMenuPage::SetShown(bool shown) {
  if (host::Canvas* c = canvas.Get())
    c->set_enabled(shown);
  else
    entity().SetActive(shown);
}

void SimpleMainMenuPage::Show() {
  SetShown(true);
  if (currencyText) ShowCurrency();
  // Show may be called twice in a row; the flag keeps ShowCurrency from being subscribed a second
  // time.
  if (!m_Subscribed) {
    GoldRefresh::CompleteRewardedAdToEarnCoins.Subscribe(this, &SimpleMainMenuPage::ShowCurrency);
    m_Subscribed = true;
  }
}

void SimpleMainMenuPage::Hide() {
  SetShown(false);
  Unsubscribe();
}

void SimpleMainMenuPage::ShowCurrency() {
  host::Text* label = currencyText.Get();
  const TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
  if (!label || !game) return;
  label->text = std::to_string(game->GetCurrency());
}

void SimpleMainMenuPage::OnDisable() { Unsubscribe(); }
void SimpleMainMenuPage::OnDestroy() { Unsubscribe(); }

void SimpleMainMenuPage::Unsubscribe() {
  // Hiding, disabling and destroying can follow one another, so the calls after the first find the
  // flag clear and do nothing.
  if (!m_Subscribed) return;
  GoldRefresh::CompleteRewardedAdToEarnCoins.Unsubscribe(this, &SimpleMainMenuPage::ShowCurrency);
  m_Subscribed = false;
}

}  // namespace Core::UI
