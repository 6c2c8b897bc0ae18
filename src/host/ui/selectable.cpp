#include "host/ui/selectable.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/canvas_group.h"
#include "host/ui/events/event_system.h"

namespace host {

void Selectable::Register(TypeRegistry& registry) {
  registry.Record<ColorBlock>("ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
  registry.Enum<SelectableTransition>("SelectableTransition",
                                      {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
  registry.Type<Selectable>("Selectable")
      .Base<UIBehaviour>()
      .Field("interactable", &Selectable::m_Interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::m_Colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("set_interactable", &Selectable::set_interactable)
      .Method("Select", &Selectable::Select);
}

void Selectable::set_interactable(bool interactable) {
  if (m_Interactable == interactable) return;
  m_Interactable = interactable;
  if (!interactable) {
    EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == &entity()) events->SetSelectedGameObject(nullptr);
  }
  RefreshTransition();
}

void Selectable::set_colors(const ColorBlock& colors) {
  m_Colors = colors;
  RefreshTransition();
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroupState::At(entity()).interactable; }

SelectionState Selectable::currentSelectionState() const {
  if (!m_Interactable || !m_GroupsAllowInteraction) return SelectionState::Disabled;
  if (m_PointerDown) return SelectionState::Pressed;
  if (m_HasSelection) return SelectionState::Selected;
  if (m_PointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* events = EventSystem::current();
  if (!events || events->alreadySelecting()) return;
  events->SetSelectedGameObject(&entity());
}

void Selectable::RefreshTransition() {
  if (isActiveAndEnabled()) m_GroupsAllowInteraction = CanvasGroupState::At(entity()).interactable;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* target = targetGraphic.Get();
  if (!target) return;
  if (transition == SelectableTransition::None || !isActiveAndEnabled()) {
    target->CrossFadeColor(Color::white());
    return;
  }
  Color tint = m_Colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: tint = m_Colors.normalColor; break;
    case SelectionState::Highlighted: tint = m_Colors.highlightedColor; break;
    case SelectionState::Pressed: tint = m_Colors.pressedColor; break;
    case SelectionState::Selected: tint = m_Colors.selectedColor; break;
    case SelectionState::Disabled: tint = m_Colors.disabledColor; break;
  }
  const float m = m_Colors.colorMultiplier;
  target->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
}

void Selectable::Awake() {
  UIBehaviour::Awake();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UIBehaviour::OnEnable();
  RefreshTransition();
}

void Selectable::OnDisable() {
  UIBehaviour::OnDisable();
  m_PointerInside = m_PointerDown = m_HasSelection = false;
  RefreshTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_PointerInside = true;
  RefreshTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_PointerInside = false;
  RefreshTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (IsInteractable())
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&entity(), &eventData);
  m_PointerDown = true;
  RefreshTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  m_PointerDown = false;
  RefreshTransition();
}

void Selectable::OnSelect(PointerEventData*) {
  m_HasSelection = true;
  RefreshTransition();
}

void Selectable::OnDeselect(PointerEventData*) {
  m_HasSelection = false;
  RefreshTransition();
}

}  // namespace host
