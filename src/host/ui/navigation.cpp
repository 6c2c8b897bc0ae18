// Selectable's navigation: where the arrow keys move the selection (navigation.h).

#include <cmath>

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/ui/rect_transform.h"
#include "host/ui/selectable.h"
#include "host/ui/ui_system.h"

namespace host {
namespace {

// The point of a rectangle's edge that a direction leaves it through (for axis directions, the
// middle of that side).
glm::vec2 EdgePoint(const ScreenRect& rect, glm::vec2 direction) {
  // Dividing by the larger component stretches the direction until it touches a square of
  // half-width 1, so multiplying by the half size lands on the edge: (1, 0) on a 100 by 40
  // rectangle gives the centre plus (50, 0). A zero direction skips the division and yields the
  // centre.
  const glm::vec2 half = rect.size() * 0.5f;
  const float scale = std::max(std::abs(direction.x), std::abs(direction.y));
  return rect.center() + (scale > 0.0f ? direction / scale : direction) * half;
}

// An unset, inactive or non-interactable target yields null, so the arrow does nothing instead of
// falling back to a search.
Selectable* Explicit(const Ref<Selectable>& target) {
  Selectable* s = target.Get();
  return s && s->isActiveAndEnabled() && s->IsInteractable() ? s : nullptr;
}

}  // namespace

bool Selectable::IsNavigable() const {
  if (!isActiveAndEnabled() || navigation.mode == NavigationMode::None || !IsInteractable()) return false;
  Engine* engine = entity().engine();
  const UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr;
  // Without an engine or a UI system nothing counts as drawn, and the answer is false.
  return ui && ui->IsDrawn(rectTransform());
}

Selectable* Selectable::FindSelectable(glm::vec2 direction) const {
  Engine* engine = entity().engine();
  const UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr;
  // A zero direction has to be turned away before normalize, which would divide by its length.
  if (!ui || direction == glm::vec2(0.0f)) return nullptr;
  direction = glm::normalize(direction);
  // Measuring starts at the edge the direction leaves by, so a candidate whose centre lies behind
  // that edge, such as an overlapping one, is passed over.
  const glm::vec2 origin = EdgePoint(rectTransform().screenRect(), direction);
  // The best candidate lies far along the direction and close to it: score = along / distance².
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* candidate : ui->selectables()) {
    if (candidate == this || !candidate->IsNavigable()) continue;
    const glm::vec2 toCandidate = candidate->rectTransform().screenRect().center() - origin;
    const float along = glm::dot(direction, toCandidate);
    if (along <= 0.0f) continue;
    // Straight ahead at 100 scores 100 / 10000 = 0.01; 100 ahead and 100 aside scores 100 / 20000
    // = 0.005. The test on along also keeps the divisor above zero.
    const float score = along / glm::dot(toCandidate, toCandidate);
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best || !navigation.wrapAround) return best;
  // Wrapping: the farthest one behind, preferring those in line (sideways distance weighs four times).
  const glm::vec2 centre = rectTransform().screenRect().center();
  float bestKey = 0.0f;
  for (Selectable* candidate : ui->selectables()) {
    if (candidate == this || !candidate->IsNavigable()) continue;
    const glm::vec2 toCandidate = candidate->rectTransform().screenRect().center() - centre;
    const float along = glm::dot(direction, toCandidate);
    if (along >= 0.0f) continue;
    // along is negative here, so the smallest key wins: 300 behind and in line gives -300, while
    // 400 behind and 50 aside gives -400 + 200 = -200 and loses.
    const float key = along + 4.0f * std::abs(direction.x * toCandidate.y - direction.y * toCandidate.x);
    // Keys can be positive, so the first candidate is accepted whatever its key.
    if (!best || key < bestKey) {
      bestKey = key;
      best = candidate;
    }
  }
  return best;
}

// Explicit mode skips the search, and wrapAround with it.
Selectable* Selectable::FindSelectableOnLeft() const {
  if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnLeft);
  if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
    return FindSelectable({-1.0f, 0.0f});
  return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnRight);
  if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
    return FindSelectable({1.0f, 0.0f});
  return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnUp);
  // Screen y grows upwards, so up is +1.
  if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
    return FindSelectable({0.0f, 1.0f});
  return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation.mode == NavigationMode::Explicit) return Explicit(navigation.selectOnDown);
  if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
    return FindSelectable({0.0f, -1.0f});
  return nullptr;
}

void Selectable::OnMove(AxisEventData& eventData) {
  Selectable* next = nullptr;
  switch (eventData.moveDir) {
    case MoveDirection::Left: next = FindSelectableOnLeft(); break;
    case MoveDirection::Right: next = FindSelectableOnRight(); break;
    case MoveDirection::Up: next = FindSelectableOnUp(); break;
    case MoveDirection::Down: next = FindSelectableOnDown(); break;
    case MoveDirection::None: break;
  }
  // An explicit target can name this selectable itself. The event is used only when the selection
  // is handed to another one.
  if (next && next != this) {
    next->Select();
    eventData.Use();
  }
}

}  // namespace host
