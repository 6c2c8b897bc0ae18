#pragma once
// Selectable: the base of the widgets a player operates (Button, Toggle, Slider). It follows the
// pointer (hover, press) and the event system's selection, and shows its state by tinting its
// target graphic with the colour of that state when `transition` is ColorTint:
//   disabled (not interactable, itself or through a canvas group) > pressed > selected >
//   highlighted (pointer over it) > normal.
// The tint is applied at once and re-checked every frame by the UI system, so a change of
// `interactable` or of a canvas group above shows in the next drawn frame.

#include "host/core/color.h"
#include "host/core/ref.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/graphic.h"
#include "host/ui/ui_behaviour.h"

namespace host {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // kept for data; tints change at once
};

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_SelectableRole; }

  SelectableTransition transition = SelectableTransition::ColorTint;
  Ref<Graphic> targetGraphic;  // taken from the own entity on creation when not set

  bool interactable() const { return m_Interactable; }
  void set_interactable(bool interactable);
  const ColorBlock& colors() const { return m_Colors; }
  void set_colors(const ColorBlock& colors);

  // Interactable itself, and allowed by every canvas group above.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // Makes this the event system's selected object.
  void Select();
  // Re-applies the state's tint (the UI system does it every frame).
  void RefreshTransition();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnSelect(PointerEventData* eventData) override;
  void OnDeselect(PointerEventData* eventData) override;

 protected:
  Selectable() = default;
  bool isPointerInside() const { return m_PointerInside; }
  bool isPointerDown() const { return m_PointerDown; }

 private:
  friend class UiSystem;
  void ApplyTint();
  bool m_Interactable = true;
  ColorBlock m_Colors;
  bool m_PointerInside = false;
  bool m_PointerDown = false;
  bool m_HasSelection = false;
  bool m_GroupsAllowInteraction = true;  // from the last UI walk
};

}  // namespace host
