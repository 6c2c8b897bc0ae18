#pragma once
// Core::UI::MainMenu: the page stack of a menu scene. Exactly one page shows; every ChangePage
// pushes (visiting A, B, C leaves [A, B, C] with C on top, C current), Back() returns to the page
// below and Back(page) unwinds to a given page. A page destroyed while on the stack counts as
// absent: it is skipped, never called.

#include <vector>

#include "core/ui/i_main_menu_page.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Core::UI {

class MainMenu : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  virtual void ChangePage(IMainMenuPage* newPage);
  // Fewer than two pages: nothing. Else the page below the current one shows again, with the back
  // sound of the sound manager.
  virtual void Back();
  // Pops until `backPage` is popped (or the stack is empty), then shows it as the new top.
  virtual void Back(IMainMenuPage* backPage);

  IMainMenuPage* currentPage() const;
  // The stack from the bottom; destroyed pages are null.
  std::vector<IMainMenuPage*> pageStack() const;

 protected:
  void DeactivateCurrentPage();
  void ActivateCurrentPage(IMainMenuPage* newPage);
  void SafeBack(IMainMenuPage* backPage);

 private:
  // Pages are behaviours; the reference goes null when the page is destroyed.
  static host::Ref<host::Behaviour> RefOf(IMainMenuPage* page);
  static IMainMenuPage* PageOf(const host::Ref<host::Behaviour>& page);

  host::Ref<host::Behaviour> m_CurrentPage;
  std::vector<host::Ref<host::Behaviour>> m_PageStack;
};

}  // namespace Core::UI
