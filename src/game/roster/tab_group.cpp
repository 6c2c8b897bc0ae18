/*
 * Keeps one tab of a bar selected and shows the panel that belongs to it. Buttons forward pointer
 * events to their group, and the group decides colours and panels and calls back into the buttons.
 * `selectedTab` is the shared state: ResetTabs skips it, so it has to be set before the colours
 * are reset.
 */
#include "game/roster/tab_group.h"

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/ui/image.h"

void TabGroup::Register(host::TypeRegistry& registry) {
  registry.Type<TabGroup>("TabGroup")
      .Base<host::Behaviour>()
      .Field("tabButtons", &TabGroup::tabButtons)
      .Field("selectedTab", &TabGroup::selectedTab)
      .Field("hover", &TabGroup::hover)
      .Field("click", &TabGroup::click)
      .Field("defaut", &TabGroup::defaut)
      .Field("objectsToSwap", &TabGroup::objectsToSwap)
      .Field("exit", &TabGroup::exit)
      .Method("ViewPause", &TabGroup::ViewPause)
      .Method("Exit", &TabGroup::Exit)
      .Method("ResetTabs", &TabGroup::ResetTabs);
}

void TabGroup::Start() {
  m_Started = true;
  ViewPause();
}

// Tabs may arrive before or after the group's Start. Early ones are only listed; late ones are
// coloured here, and a late "Home" takes the selection only if no tab holds it.
void TabGroup::Subscribe(TabButton* button) {
  if (!button) return;
  tabButtons.emplace_back(button);
  if (!m_Started) return;  // ViewPause colours it at the group's start
  // A tab that starts after the group joins the state ViewPause left.
  if (!selectedTab && button->entity().name() == "Home") {
    selectedTab = button;
    button->SetColor(click);
  } else if (button != selectedTab.Get()) {
    button->SetColor(defaut);
  }
}

void TabGroup::OnTabSelected(TabButton* button) {
  // Clicking the tab already selected fires its deselect event and then its select event again.
  if (TabButton* previous = selectedTab.Get()) previous->Deselect();
  selectedTab = button;
  button->Select();
  ResetTabs();
  button->SetColor(click);
  host::Log::Info("Clicou");
  ActivatePanel(button->transform().GetSiblingIndex());
  // Read after Select has fired its event, so an Exit() called from that event counts in this same
  // selection. Clearing selectedTab lets ResetTabs uncolour the clicked tab too.
  if (exit) {
    selectedTab = nullptr;
    ViewPause();
    exit = false;
  }
}

void TabGroup::OnTabEnter(TabButton* button) {
  ResetTabs();
  if (button != selectedTab.Get()) button->SetColor(hover);
  host::Log::Info("Entrou");
}

void TabGroup::OnTabExit(TabButton* button) {
  ResetTabs();
  host::Log::Info("Saiu");
}

void TabGroup::ResetTabs() {
  for (const host::Ref<TabButton>& tab : tabButtons)
    if (TabButton* t = tab.Get(); t && t != selectedTab.Get()) t->SetColor(defaut);
}

void TabGroup::ViewPause() {
  ResetTabs();
  for (const host::Ref<TabButton>& tab : tabButtons) {
    TabButton* t = tab.Get();
    // If no tab is named "Home", the selection stays as it was.
    if (!t || t->entity().name() != "Home") continue;
    selectedTab = t;
    t->SetColor(click);
  }
  if (!objectsToSwap.empty())
    if (host::Entity* first = objectsToSwap.front().Get()) first->SetActive(true);
}

// Only raises the flag; OnTabSelected acts on it and clears it.
void TabGroup::Exit() { exit = true; }

// The index is the tab's place among its siblings, not in tabButtons. One beyond the list hides
// every panel.
void TabGroup::ActivatePanel(int index) {
  for (int k = 0; k < static_cast<int>(objectsToSwap.size()); ++k)
    if (host::Entity* panel = objectsToSwap[static_cast<std::size_t>(k)].Get()) panel->SetActive(k == index);
}

void TabButton::Register(host::TypeRegistry& registry) {
  registry.Type<TabButton>("TabButton")
      .Base<host::Behaviour>()
      .Field("tabGroup", &TabButton::tabGroup)
      .Field("onTabSelected", &TabButton::onTabSelected)
      .Field("onTabDeselected", &TabButton::onTabDeselected)
      .Field("background", &TabButton::background)
      .Method("Click", &TabButton::Click);
}

void TabButton::Start() {
  // Resolved before Subscribe, which may colour the button straight away.
  if (!background) background = entity().GetComponent<host::Image>();
  if (TabGroup* group = tabGroup.Get()) group->Subscribe(this);
  else host::Log::Warning("[UI] Tab \"{}\" has no tab group", entity().name());
}

void TabButton::OnPointerClick(host::PointerEventData&) { Click(); }
void TabButton::OnPointerEnter(host::PointerEventData&) {
  if (TabGroup* group = tabGroup.Get()) group->OnTabEnter(this);
}
void TabButton::OnPointerExit(host::PointerEventData&) {
  if (TabGroup* group = tabGroup.Get()) group->OnTabExit(this);
}
void TabButton::Click() {
  if (TabGroup* group = tabGroup.Get()) group->OnTabSelected(this);
}
// Select and Deselect only fire the configured events; colours and panels stay with the group.
void TabButton::Select() { onTabSelected.Invoke(); }
void TabButton::Deselect() { onTabDeselected.Invoke(); }

void TabButton::SetColor(const host::Color& color) {
  if (host::Image* image = background.Get()) image->color = color;
}
