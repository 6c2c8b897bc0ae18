#pragma once
// Kestrane::AndroidBackButtonHandler: asks before leaving the game when the back key (Escape) is
// pressed outside the main menu (the main menu handles the key itself: back a page, or quit from
// its start page). The first press opens the confirmation, filled with the configured texts; Yes
// quits the application, No or a second press closes it again.
//
// The window and its widgets are optional scene data: without a window the handler only answers
// ConfirmExit / CancelExit from configured events.

#include <string>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Text;
class Button;
}  // namespace host

namespace Kestrane {

class AndroidBackButtonHandler : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured texts
  std::string title = "Exit Game";
  std::string message = "Are you sure you want to exit?";
  std::string yesButton = "Yes";
  std::string noButton = "No";

  // Configured widgets of the confirmation (each optional)
  host::Ref<host::Entity> confirmationWindow;
  host::Ref<host::Text> titleLabel;
  host::Ref<host::Text> messageLabel;
  host::Ref<host::Text> yesLabel;
  host::Ref<host::Text> noLabel;
  host::Ref<host::Button> yesControl;
  host::Ref<host::Button> noControl;

  bool isConfirming() const { return m_Confirming; }

  void ShowConfirmation();
  void ConfirmExit();
  void CancelExit();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Whether a live, active behaviour registered as (or derived from) "Core.UI.MainMenu" exists.
  bool MainMenuPresent() const;

  bool m_Confirming = false;
};

}  // namespace Kestrane
