/*
 * Keeps the current page and the stack as references to behaviours and casts back to the page
 * interface when a page is to be called. Every way of moving hides the current page and ends in
 * ActivateCurrentPage, which shows the new one and pushes it. The Back methods therefore pop their
 * target as well before showing it, or it would be on the stack twice.
 */
#include "core/ui/main_menu.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "play_state/sound_manager.h"

namespace Core::UI {

void MainMenu::Register(host::TypeRegistry& registry) {
  // Back is overloaded, so the cast picks the version without arguments.
  registry.Type<MainMenu>("Core.UI.MainMenu").Base<host::Behaviour>().Method("Back", static_cast<void (MainMenu::*)()>(&MainMenu::Back));
}

// A null page, or one that is not a behaviour, gives an empty reference.
host::Ref<host::Behaviour> MainMenu::RefOf(IMainMenuPage* page) { return dynamic_cast<host::Behaviour*>(page); }

IMainMenuPage* MainMenu::PageOf(const host::Ref<host::Behaviour>& page) {
  return dynamic_cast<IMainMenuPage*>(page.Get());
}

IMainMenuPage* MainMenu::currentPage() const { return PageOf(m_CurrentPage); }

std::vector<IMainMenuPage*> MainMenu::pageStack() const {
  std::vector<IMainMenuPage*> pages;
  pages.reserve(m_PageStack.size());
  for (const auto& page : m_PageStack) pages.push_back(PageOf(page));
  return pages;
}

void MainMenu::DeactivateCurrentPage() {
  if (IMainMenuPage* page = currentPage()) page->Hide();
}

void MainMenu::ActivateCurrentPage(IMainMenuPage* newPage) {
  m_CurrentPage = RefOf(newPage);
  // Reading the page back through the reference means an empty one leaves no current page and
  // pushes nothing.
  if (IMainMenuPage* page = currentPage()) {
    host::Log::Info("[UI] Page {}", m_CurrentPage->entity().name());
    page->Show();
    m_PageStack.push_back(m_CurrentPage);
  }
}

void MainMenu::ChangePage(IMainMenuPage* newPage) {
  DeactivateCurrentPage();
  ActivateCurrentPage(newPage);
}

void MainMenu::SafeBack(IMainMenuPage* backPage) {
  DeactivateCurrentPage();
  ActivateCurrentPage(backPage);
}

void MainMenu::Back() {
  if (m_PageStack.size() < 2) return;
  DeactivateCurrentPage();
  m_PageStack.pop_back();
  IMainMenuPage* below = PageOf(m_PageStack.back());
  // ActivateCurrentPage pushes this page again: from [A, B, C], both pops leave [A], and showing B
  // gives [A, B].
  m_PageStack.pop_back();
  ActivateCurrentPage(below);
  if (Kestrane::SoundManager* sound = Kestrane::SoundManager::Instance()) sound->PlaySound(sound->backButtonSound);
}

// With [A, B, C], Back(B) pops C and B, hides C and shows B, leaving [A, B]. A page that is not on
// the stack empties it and becomes its only entry. Hiding still works after the pops because the
// current page is held apart from the stack.
void MainMenu::Back(IMainMenuPage* backPage) {
  const host::Ref<host::Behaviour> target = RefOf(backPage);
  for (std::size_t pops = m_PageStack.size(); pops > 0 && !m_PageStack.empty(); --pops) {
    const bool found = m_PageStack.back() == target;
    m_PageStack.pop_back();
    if (found) break;
  }
  SafeBack(backPage);
}

}  // namespace Core::UI
