#pragma once
// Button: runs `onClick` when clicked (a press and release on it without a drag) or submitted
// (the return key while selected), if it is active and interactable. A non-interactable button
// still catches the click (nothing behind it receives it) but does nothing.

#include "host/content/configured_event.h"
#include "host/ui/selectable.h"

namespace host {

class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  static void Register(TypeRegistry& registry);

  ConfiguredEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit() override;

 private:
  void Press();
};

}  // namespace host
