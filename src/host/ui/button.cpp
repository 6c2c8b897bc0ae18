/*
 * Sends left clicks and submits through one check of the active and interactable state, so neither
 * route can invoke onClick without it.
 */
#include "host/ui/button.h"

#include "host/content/type_registry.h"

namespace host {

void Button::Register(TypeRegistry& registry) {
  registry.Type<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit() { Press(); }

}  // namespace host
