/*
 * Links a widget part to its entity's RectTransform, which is looked up on first use and cached;
 * Awake enters the part there and OnDestroy takes it out.
 */
#include "host/ui/ui_behaviour.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_system.h"

namespace host {

void UIBehaviour::Register(TypeRegistry& registry) { registry.Type<UIBehaviour>("UIBehaviour").Base<Behaviour>(); }

RectTransform& UIBehaviour::rectTransform() const {
  RectTransform* rect = m_RectTransform.Get();
  if (!rect) {
    rect = entity().GetComponent<RectTransform>();
    if (!rect) rect = &entity().AddComponent<RectTransform>();
    m_RectTransform = rect;
  }
  return *rect;
}

void UIBehaviour::Awake() {
  rectTransform().AddUiBehaviour(*this);
  m_Registered = true;
}

void UIBehaviour::OnEnable() { MarkUiChanged(); }
void UIBehaviour::OnDisable() { MarkUiChanged(); }

void UIBehaviour::OnDestroy() {
  // Reads the cached reference because rectTransform() could add a new component during
  // destruction; m_Registered skips parts whose Awake never ran.
  if (RectTransform* rect = m_RectTransform.Get(); m_Registered && rect) rect->RemoveUiBehaviour(*this);
  m_Registered = false;
  MarkUiChanged();
}

void UIBehaviour::MarkUiChanged() const {
  // An entity without an engine has no UI system to notify.
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine).MarkShapeChanged(entity());
}

}  // namespace host
