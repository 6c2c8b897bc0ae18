/*
 * Turns the Escape key into a two-step exit. Update polls the key and, depending on m_Confirming,
 * either opens the confirmation or cancels it; the yes and no buttons reach ConfirmExit and
 * CancelExit through listeners added in Start. Each widget reference is tested before use, so the
 * flag, not the window, holds the state. While an active main menu exists, a press opens nothing
 * here.
 */
#include "play_state/android_back_button_handler.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/input/input.h"
#include "host/platform/application.h"
#include "host/ui/button.h"
#include "host/ui/text.h"

namespace Kestrane {

void AndroidBackButtonHandler::Awake() {
  // Closed on creation rather than before the first frame: a Start that deactivates behaviours
  // still waiting for their own Start in the same frame is not safe in the host.
  if (host::Entity* window = confirmationWindow.Get()) window->SetActive(false);
}

void AndroidBackButtonHandler::Start() {
  if (host::Button* yes = yesControl.Get()) yes->onClick.AddListener([this] { ConfirmExit(); });
  if (host::Button* no = noControl.Get()) no->onClick.AddListener([this] { CancelExit(); });
}

void AndroidBackButtonHandler::Update() {
  if (!host::Input::GetKeyDown(host::KeyCode::Escape)) return;
  // The open confirmation is tested first, so a second press closes it even if a main menu has
  // appeared since, and without the entity walk.
  if (m_Confirming) CancelExit();
  else if (!MainMenuPresent()) ShowConfirmation();
}

void AndroidBackButtonHandler::ShowConfirmation() {
  // Set whether or not a window is configured; with none, the next Escape still goes to
  // CancelExit.
  m_Confirming = true;
  // The texts are written on each opening, before the window is activated, so fields changed since
  // the last one take effect.
  if (host::Text* label = titleLabel.Get()) label->text = title;
  if (host::Text* label = messageLabel.Get()) label->text = message;
  if (host::Text* label = yesLabel.Get()) label->text = yesButton;
  if (host::Text* label = noLabel.Get()) label->text = noButton;
  if (host::Entity* window = confirmationWindow.Get()) window->SetActive(true);
}

void AndroidBackButtonHandler::ConfirmExit() {
  m_Confirming = false;
  host::Application::Quit();
}

void AndroidBackButtonHandler::CancelExit() {
  m_Confirming = false;
  if (host::Entity* window = confirmationWindow.Get()) window->SetActive(false);
}

bool AndroidBackButtonHandler::MainMenuPresent() const {
  const host::TypeRegistry& registry = host::TypeRegistry::Global();
  // Looked up by registered name, so no main menu header is needed; when the type is not
  // registered the answer is false and a press opens the confirmation.
  const host::TypeInfo* mainMenu = registry.Find("Core.UI.MainMenu");
  const host::Engine* engine = entity().engine();
  if (!mainMenu || !engine) return false;
  // Only on a back press, so a walk over the entities is fine.
  for (const auto& candidate : engine->entities()) {
    if (!candidate->activeInHierarchy()) continue;
    for (const auto& component : candidate->components()) {
      const host::TypeInfo* type = registry.TypeOf(*component);
      const host::Behaviour* behaviour = host::AsBehaviour(component.get());
      // A disabled menu does not count, nor does a component whose type the registry does not
      // know.
      if (type && type->IsA(*mainMenu) && behaviour && behaviour->enabled()) return true;
    }
  }
  return false;
}

void AndroidBackButtonHandler::Register(host::TypeRegistry& registry) {
  registry.Type<AndroidBackButtonHandler>("_Kestrane.AndroidBackButtonHandler")
      .Base<host::Behaviour>()
      .Field("title", &AndroidBackButtonHandler::title)
      .Field("message", &AndroidBackButtonHandler::message)
      .Field("yesButton", &AndroidBackButtonHandler::yesButton)
      .Field("noButton", &AndroidBackButtonHandler::noButton)
      .Field("confirmationWindow", &AndroidBackButtonHandler::confirmationWindow)
      .Field("titleLabel", &AndroidBackButtonHandler::titleLabel)
      .Field("messageLabel", &AndroidBackButtonHandler::messageLabel)
      .Field("yesLabel", &AndroidBackButtonHandler::yesLabel)
      .Field("noLabel", &AndroidBackButtonHandler::noLabel)
      .Field("yesControl", &AndroidBackButtonHandler::yesControl)
      .Field("noControl", &AndroidBackButtonHandler::noControl)
      .Method("ShowConfirmation", &AndroidBackButtonHandler::ShowConfirmation)
      .Method("ConfirmExit", &AndroidBackButtonHandler::ConfirmExit)
      .Method("CancelExit", &AndroidBackButtonHandler::CancelExit);
}

}  // namespace Kestrane
