#pragma once
// IMainMenuPage: a page of a menu's page stack (MainMenu). Pages are behaviours that implement it;
// the stack shows and hides them, nothing else should.

namespace Core::UI {

class IMainMenuPage {
 public:
  virtual ~IMainMenuPage() = default;
  virtual void Hide() = 0;
  virtual void Show() = 0;
};

}  // namespace Core::UI
