#pragma once
// Selectable: the base of the widgets a player operates (Button, Toggle, Slider). It follows the
// pointer (hover, press) and the event system's selection, and shows its state by tinting its
// target graphic with the colour of that state when `transition` is ColorTint:
//   disabled (not interactable, itself or through a canvas group) > pressed > selected >
//   highlighted (pointer over it) > normal.
// Pointer and selection changes fade to the new tint over `colors.fadeDuration` seconds of
// unscaled time. Changes made by code (interactable, colours, a canvas group above) and the first
// tint after enabling show at once, so a page that opens with some buttons locked never flashes.
//
// `transition` and `targetGraphic` are read whenever the state changes; after changing them on an
// enabled selectable, RefreshTransition() shows the result at once.
//
// With the arrow keys the selection moves between selectables (navigation.h); Return submits the
// selected one.

#include "host/core/color.h"
#include "host/core/ref.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/graphic.h"
#include "host/ui/navigation.h"
#include "host/ui/ui_behaviour.h"

#include <glm/glm.hpp>

namespace host {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of unscaled time; 0 changes tints at once
};

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_SelectableRole; }

  SelectableTransition transition = SelectableTransition::ColorTint;
  Ref<Graphic> targetGraphic;  // taken from the own entity on creation when not set
  Navigation navigation;

  bool interactable() const { return m_Interactable; }
  void set_interactable(bool interactable);
  const ColorBlock& colors() const { return m_Colors; }
  void set_colors(const ColorBlock& colors);

  // Interactable itself, and allowed by every canvas group above.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // Makes this the event system's selected object.
  void Select();
  // Shows the current state's tint at once.
  void RefreshTransition();

  // Where the arrows lead from here (null: nowhere), following `navigation`.
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  // The nearest navigable selectable in a screen direction (y up) from this one's edge.
  Selectable* FindSelectable(glm::vec2 direction) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnSelect(PointerEventData* eventData) override;
  void OnDeselect(PointerEventData* eventData) override;
  // Moves the selection to FindSelectableOn… of the direction.
  void OnMove(AxisEventData& eventData) override;

 protected:
  Selectable() = default;
  bool isPointerInside() const { return m_PointerInside; }
  bool isPointerDown() const { return m_PointerDown; }

 private:
  friend class UiSystem;
  friend class UiTree;
  // Whether navigation may land here: active, interactable, drawn and not NavigationMode::None.
  bool IsNavigable() const;
  // Tints the target with the current state's colour: fading, or at once.
  void ApplyTint(bool instant);
  // The canvas groups above allow interaction (the UI system tells when this changes).
  void SetGroupsAllowInteraction(bool allowed);

  bool m_Interactable = true;
  ColorBlock m_Colors;
  bool m_PointerInside = false;
  bool m_PointerDown = false;
  bool m_HasSelection = false;
  bool m_GroupsAllowInteraction = true;
  std::uint32_t m_SelectableIndex = ~0u;  // in the UI system's list of enabled selectables
};

}  // namespace host
