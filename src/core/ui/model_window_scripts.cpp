/*
 * Fills one shared window with the caller's texts, shows it as a menu page and runs the caller's
 * actions on a click. Opening does not touch the listeners; AddHandlers adds them, and a click or
 * hiding removes them. The static reference to the live window is set in Awake and emptied when
 * that window is destroyed.
 */
#include "core/ui/model_window_scripts.h"

#include "host/content/type_registry.h"
#include "host/ui/canvas.h"
#include "host/ui/text.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/ui/button.h"
#include "host/ui/text.h"

namespace Core::UI {

void ModelWindowScripts::Register(host::TypeRegistry& registry) {
  registry.Type<ModelWindowScripts>("Core.UI.ModelWindowScripts")
      .Base<SimpleMainMenuPage>()
      .Field("TitleText", &ModelWindowScripts::TitleText)
      .Field("BodyText", &ModelWindowScripts::BodyText)
      .Field("AcceptButtonText", &ModelWindowScripts::AcceptButtonText)
      .Field("DeclineButtonText", &ModelWindowScripts::DeclineButtonText)
      .Field("AcceptButton", &ModelWindowScripts::AcceptButton)
      .Field("DeclineButton", &ModelWindowScripts::DeclineButton)
      .Method("CloseModalWindow", &ModelWindowScripts::CloseModalWindow);
}

void ModelWindowScripts::Awake() {
  // A later copy leaves before the lines below, so it neither replaces the live window nor gets
  // marked to survive scene loads.
  if (ModelWindowScripts* live = Instance(); live && live != this) {
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void ModelWindowScripts::OnDestroy() {
  SimpleMainMenuPage::OnDestroy();
  // A rejected copy is destroyed too, and without this check it would clear the reference to the
  // window still in use.
  if (Instance() == this) s_Instance = nullptr;
}

void ModelWindowScripts::SetLabel(const host::Ref<host::Text>& label, const std::string& text) {
  if (host::Text* t = label.Get()) t->text = text;
}

void ModelWindowScripts::OpenModelWIndowWithInstructions(const std::string& title, const std::string& body,
                                                         const std::string& acceptText,
                                                         const std::string& declineText) {
  // The window is shared, so a notice shown before may have left this button inactive.
  if (host::Button* decline = DeclineButton.Get()) decline->entity().SetActive(true);
  SetLabel(TitleText, title);
  SetLabel(BodyText, body);
  SetLabel(AcceptButtonText, acceptText);
  SetLabel(DeclineButtonText, declineText);
  Show();
}

void ModelWindowScripts::OpenModelWIndowWithInstructions(const std::string& title, const std::string& body,
                                                         const std::string& acceptText) {
  // The decline label keeps its old text, which does not show while its button's entity is
  // inactive.
  if (host::Button* decline = DeclineButton.Get()) decline->entity().SetActive(false);
  SetLabel(TitleText, title);
  SetLabel(BodyText, body);
  SetLabel(AcceptButtonText, acceptText);
  Show();
}

// An empty action adds no listener, so by default the decline button gets none. The listeners run
// the action and clear up but do not hide the window themselves.
void ModelWindowScripts::AddHandlers(std::function<void()> acceptAction, std::function<void()> declineAction) {
  // A click runs the snapshot of the listeners taken when it began, so clearing in the first
  // listener still lets every accumulated action of that click run.
  if (host::Button* accept = AcceptButton.Get(); accept && acceptAction)
    accept->onClick.AddListener([this, action = std::move(acceptAction)] {
      action();
      ClearHandlers();
    });
  if (host::Button* decline = DeclineButton.Get(); decline && declineAction)
    decline->onClick.AddListener([this, action = std::move(declineAction)] {
      action();
      ClearHandlers();
    });
}

// Clears both buttons whichever was clicked, so the answer not chosen cannot fire later. It
// removes every listener on them, including ones added by other code.
void ModelWindowScripts::ClearHandlers() {
  if (host::Button* accept = AcceptButton.Get()) accept->onClick.RemoveAllListeners();
  if (host::Button* decline = DeclineButton.Get()) decline->onClick.RemoveAllListeners();
}

// Hide clears the listeners as well; the second pass finds nothing left to remove.
void ModelWindowScripts::CloseModalWindow() {
  ClearHandlers();
  Hide();
}

// Overridden so that a caller who knows the window only as a menu page, such as the page stack,
// also drops the pending actions.
void ModelWindowScripts::Hide() {
  ClearHandlers();
  SimpleMainMenuPage::Hide();
}

}  // namespace Core::UI
