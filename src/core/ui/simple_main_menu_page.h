#pragma once
// Core::UI::SimpleMainMenuPage: a page that shows and hides its canvas (or, without one, its own
// entity) and, with a gold label, writes the player's gold when shown and whenever a rewarded
// advert pays coins. The page listens for those payments only while shown: hiding, disabling and
// destroying it unsubscribe, so a page of an unloaded scene is never written to.

#include "core/ui/i_main_menu_page.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Canvas;
class Text;
class TypeRegistry;
}  // namespace host

namespace Core::UI {

class SimpleMainMenuPage : public host::Behaviour, public IMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Canvas> canvas;
  host::Ref<host::Text> currencyText;

  void Hide() override;
  void Show() override;
  // The game manager's gold as decimal text into `currencyText` (when both exist).
  void ShowCurrency();

  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void SetShown(bool shown);

 private:
  void Unsubscribe();
  bool m_Subscribed = false;
};

}  // namespace Core::UI
