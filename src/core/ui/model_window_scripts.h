#pragma once
// Core::UI::ModelWindowScripts: the game's one modal message window (title, body, accept and
// decline buttons). The first one created becomes Instance and survives scene loads; a copy that
// arrives with a later scene (the menu scene loaded again) destroys itself, so callers reach the
// window through Instance() at call time and never keep a reference to a scene's copy.
//
// Usage: open the window, then AddHandlers with at least an accept action. Listeners accumulate
// until the window is closed; a click on either button runs its actions and then clears both
// buttons' listeners, and so does hiding the window by any road (CloseModalWindow, the back key),
// so an action never runs for a later question.

#include <functional>
#include <string>

#include "core/ui/simple_main_menu_page.h"
#include "host/core/ref.h"

namespace host {
class Button;
class Text;
class TypeRegistry;
}  // namespace host

namespace Core::UI {

class ModelWindowScripts : public SimpleMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);
  static ModelWindowScripts* Instance() { return s_Instance.Get(); }

  host::Ref<host::Text> TitleText;
  host::Ref<host::Text> BodyText;
  host::Ref<host::Text> AcceptButtonText;
  host::Ref<host::Text> DeclineButtonText;
  host::Ref<host::Button> AcceptButton;
  host::Ref<host::Button> DeclineButton;

  // With a decline button (shown again if an earlier notice hid it).
  void OpenModelWIndowWithInstructions(const std::string& title, const std::string& body, const std::string& acceptText,
                                       const std::string& declineText);
  // A notice: the decline button is hidden.
  void OpenModelWIndowWithInstructions(const std::string& title, const std::string& body, const std::string& acceptText);
  void AddHandlers(std::function<void()> acceptAction, std::function<void()> declineAction = {});
  void CloseModalWindow();

  void Hide() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearHandlers();
  static void SetLabel(const host::Ref<host::Text>& label, const std::string& text);

  static inline host::Ref<ModelWindowScripts> s_Instance;
};

}  // namespace Core::UI
