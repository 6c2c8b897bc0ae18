#pragma once
// Core::UI::Modal: a simple modal panel shown and closed by activating its entity, with its canvas
// group made interactable while shown (taken from the own entity when not set).

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class CanvasGroup;
class TypeRegistry;
}  // namespace host

namespace Core::UI {

class Modal : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::CanvasGroup> canvasGroup;

  virtual void CloseModal();
  virtual void Show();
  virtual void EnableInteractivity();
  virtual void DisableInteractivity();
  virtual void LazyLoad();
};

}  // namespace Core::UI
