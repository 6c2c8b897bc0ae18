/*
 * Keeps a few flags about the pointer, the selection and the permission to interact, and turns
 * them into one state and its tint. Callbacks and setters change their value and then call
 * ApplyTint, which works the state out afresh through currentSelectionState, so no state is stored
 * that could fall out of step. Pointer and selection callbacks fade; changes from code are
 * instant. The canvas groups' permission is held as a copy, reread by RefreshTransition and
 * updated by SetGroupsAllowInteraction.
 */
#include "host/ui/selectable.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/ui/canvas_group.h"
#include "host/ui/events/event_system.h"
#include "host/ui/ui_system.h"

namespace host {

void Selectable::Register(TypeRegistry& registry) {
  // The record and enum types come first because Selectable's fields below use them.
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
  registry.Enum<NavigationMode>("NavigationMode", {{"None", NavigationMode::None},
                                                   {"Horizontal", NavigationMode::Horizontal},
                                                   {"Vertical", NavigationMode::Vertical},
                                                   {"Automatic", NavigationMode::Automatic},
                                                   {"Explicit", NavigationMode::Explicit}});
  registry.Record<Navigation>("Navigation")
      .Field("mode", &Navigation::mode)
      .Field("wrapAround", &Navigation::wrapAround)
      .Field("selectOnUp", &Navigation::selectOnUp)
      .Field("selectOnDown", &Navigation::selectOnDown)
      .Field("selectOnLeft", &Navigation::selectOnLeft)
      .Field("selectOnRight", &Navigation::selectOnRight);
  // Interactable and colours through their setters, so edits while the game runs show at once.
  registry.Type<Selectable>("Selectable")
      .Base<UIBehaviour>()
      .Property<bool>("interactable", [](const Selectable& s) { return s.m_Interactable; },
                      [](Selectable& s, bool v) { s.set_interactable(v); })
      .Field("transition", &Selectable::transition)
      .Property<ColorBlock>("colors", [](const Selectable& s) { return s.m_Colors; },
                            [](Selectable& s, ColorBlock v) { s.set_colors(v); })
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("navigation", &Selectable::navigation)
      .Method("set_interactable", &Selectable::set_interactable)
      .Method("Select", &Selectable::Select);
}

void Selectable::set_interactable(bool interactable) {
  if (m_Interactable == interactable) return;
  m_Interactable = interactable;
  if (!interactable) {
    // A widget that can no longer be operated gives up the selection, but a selection held by
    // another entity is left alone.
    EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == &entity()) events->SetSelectedGameObject(nullptr);
  }
  // Comes last, so that if OnDeselect started a fade during the clearing, the instant tint
  // replaces it.
  ApplyTint(true);
}

void Selectable::set_colors(const ColorBlock& colors) {
  m_Colors = colors;
  ApplyTint(true);
}

// Asks the canvas groups directly, whereas currentSelectionState relies on the stored copy.
bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroupState::At(entity()).interactable; }

// The order of the tests is the precedence. A button held down while the pointer slides off stays
// Pressed, because leaving clears only m_PointerInside.
SelectionState Selectable::currentSelectionState() const {
  if (!m_Interactable || !m_GroupsAllowInteraction) return SelectionState::Disabled;
  if (m_PointerDown) return SelectionState::Pressed;
  if (m_HasSelection) return SelectionState::Selected;
  if (m_PointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* events = EventSystem::current();
  // A request made while the event system is already changing the selection is dropped, so
  // selection changes do not nest.
  if (!events || events->alreadySelecting()) return;
  events->SetSelectedGameObject(&entity());
}

void Selectable::RefreshTransition() {
  // The copy is reread only while enabled; OnEnable comes through here and so picks up groups that
  // changed in the meantime.
  if (isActiveAndEnabled()) m_GroupsAllowInteraction = CanvasGroupState::At(entity()).interactable;
  ApplyTint(true);
}

void Selectable::SetGroupsAllowInteraction(bool allowed) {
  // Repeated reports of the same value must not restart the tint, as that would cut a running fade
  // short.
  if (m_GroupsAllowInteraction == allowed) return;
  m_GroupsAllowInteraction = allowed;
  ApplyTint(true);
}

void Selectable::ApplyTint(bool instant) {
  Graphic* target = targetGraphic.Get();
  if (!target) return;
  if (transition == SelectableTransition::None || !isActiveAndEnabled()) {
    // White is the neutral tint, so an inactive widget or one without a transition leaves no state
    // colour on its graphic.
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
  // The multiplier scales alpha as well and nothing is clamped here: at 2, the default disabled
  // colour's 0.784 and 0.502 become 1.568 and 1.004.
  target->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m}, instant ? 0.0f : m_Colors.fadeDuration);
}

void Selectable::Awake() {
  UIBehaviour::Awake();
  // A graphic set in the data is kept. If the entity has none either, the target stays null and
  // ApplyTint does nothing.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UIBehaviour::OnEnable();
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine).AddSelectable(*this);
  RefreshTransition();
}

void Selectable::OnDisable() {
  UIBehaviour::OnDisable();
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine).RemoveSelectable(*this);
  // Cleared because the matching exit, release or deselect may not arrive while disabled; a stale
  // flag would show the widget as hovered or pressed when it is enabled again.
  m_PointerInside = m_PointerDown = m_HasSelection = false;
  RefreshTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_PointerInside = true;
  ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_PointerInside = false;
  ApplyTint(false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // A widget that is not interactable cannot take the selection, but the press is still recorded
  // below. It shows as Disabled until interaction is allowed, and as Pressed if the button is
  // still held then.
  if (IsInteractable())
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&entity(), &eventData);
  m_PointerDown = true;
  ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // After a normal click this fades to Selected instead of Highlighted, since the press also took
  // the selection and that ranks above hovering.
  m_PointerDown = false;
  ApplyTint(false);
}

void Selectable::OnSelect(PointerEventData*) {
  // The event may be null, as Select() passes none, so it is not read.
  m_HasSelection = true;
  ApplyTint(false);
}

void Selectable::OnDeselect(PointerEventData*) {
  m_HasSelection = false;
  ApplyTint(false);
}

}  // namespace host
