#pragma once
// TabGroup and TabButton: a tab bar that switches between panels. Each tab registers with its group
// before its first frame, which may come before the group's own (the list exists from the group's
// creation). Selecting a tab colours it `click`, the others `defaut` (`hover` under the pointer),
// and activates the panel of `objectsToSwap` at the tab's sibling index, deactivating the others.
// The tab named "Home" is the one selected at start and after Exit().

#include <vector>

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/entity.h"
#include "host/core/ref.h"
#include "host/ui/events/event_handlers.h"

namespace host {
class Image;
class TypeRegistry;
}  // namespace host

class TabButton;

class TabGroup : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<host::Ref<TabButton>> tabButtons;
  host::Ref<TabButton> selectedTab;
  host::Color hover{0.8f, 0.8f, 0.8f, 1.0f};
  host::Color click{1.0f, 1.0f, 1.0f, 1.0f};
  host::Color defaut{0.6f, 0.6f, 0.6f, 1.0f};
  std::vector<host::Ref<host::Entity>> objectsToSwap;
  bool exit = false;

  void Subscribe(TabButton* button);
  void OnTabSelected(TabButton* button);
  void OnTabEnter(TabButton* button);
  void OnTabExit(TabButton* button);
  void ResetTabs();
  void ViewPause();
  void Exit();

  void Start() override;

 private:
  void ActivatePanel(int index);
  bool m_Started = false;
};

class TabButton : public host::Behaviour,
                  public host::IPointerClickHandler,
                  public host::IPointerEnterHandler,
                  public host::IPointerExitHandler {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<TabGroup> tabGroup;
  host::ConfiguredEvent<> onTabSelected;
  host::ConfiguredEvent<> onTabDeselected;
  host::Ref<host::Image> background;

  void OnPointerClick(host::PointerEventData& eventData) override;
  void OnPointerEnter(host::PointerEventData& eventData) override;
  void OnPointerExit(host::PointerEventData& eventData) override;
  void Select();
  void Deselect();
  // For buttons and scripts: the same as a click.
  void Click();

  void SetColor(const host::Color& color);
  void Start() override;
};
