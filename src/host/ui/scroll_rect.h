#pragma once
// ScrollRect: a scroll view. Dragging or the mouse wheel moves `content` inside `viewport` (the own
// rectangle when not set) along the allowed axes. `movementType`: Unrestricted lets it go anywhere;
// Clamped keeps the content covering the viewport; Elastic lets it be pulled past the edges and
// springs back (taking about `elasticity` seconds). With `inertia`, content keeps moving after a
// drag and slows by `decelerationRate` per second. Motion runs on unscaled time (it works while
// the game is paused). Normalised positions: 0 shows the left / bottom end, 1 the right / top end.

#include <glm/glm.hpp>

#include "host/content/configured_event.h"
#include "host/core/ref.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_behaviour.h"

namespace host {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public UIBehaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return 0; }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;  // canvas units per wheel notch × 20
  // Raised whenever the content moves (read normalizedPosition).
  ConfiguredEvent<> onValueChanged;

  glm::vec2 normalizedPosition() const;
  void set_normalizedPosition(glm::vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void set_horizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void set_verticalNormalizedPosition(float value);
  glm::vec2 velocity() const { return m_Velocity; }
  void StopMovement() { m_Velocity = glm::vec2(0.0f); }

  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 private:
  RectTransform* ViewRect() const;
  // The content's rectangle in the viewport's units, and how far it lies outside its bounds.
  ScreenRect ContentInView() const;
  glm::vec2 Overshoot(glm::vec2 contentOffset) const;
  glm::vec2 ScreenToParentDelta(glm::vec2 screenDelta) const;
  void MoveContent(glm::vec2 delta);

  bool m_Dragging = false;
  glm::vec2 m_PointerStart{0.0f};       // in the content's parent units
  glm::vec2 m_ContentStart{0.0f};
  glm::vec2 m_Velocity{0.0f};
  glm::vec2 m_PreviousPosition{0.0f};
};

}  // namespace host
