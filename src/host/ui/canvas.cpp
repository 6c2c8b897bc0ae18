/*
 * Works out the pixels per canvas unit, finds the canvas's place among its ancestors and keeps it
 * listed with the engine's UiSystem while enabled. Field writes send no notice; PollUiChanges
 * finds them by comparing the current values with the snapshot from the last poll.
 */
#include "host/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/input/screen.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_system.h"

namespace host {

void Canvas::Register(TypeRegistry& registry) {
  registry.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}});
  registry.Enum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                     {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
  registry.Type<Canvas>("Canvas")
      .Base<UIBehaviour>()
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("uiScaleMode", &Canvas::uiScaleMode)
      .Field("scaleFactor", &Canvas::m_ScaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
  // A reference side of zero or less cannot be divided by, so the configured factor is used, or 1
  // if that is not positive either.
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms lets doubling and halving cancel out. For a reference of 800x600, a
  // 1600x300 screen and match 0.5, the logs 1 and -1 blend to 0, giving a scale of 1.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
  return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

// The search starts at the parent so that this canvas does not count as its own ancestor.
bool Canvas::isRootCanvas() const {
  const Transform* parent = entity().transform().parent();
  return parent == nullptr || parent->entity().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() const { return rectTransform().rootCanvas(); }

void Canvas::OnEnable() {
  UIBehaviour::OnEnable();
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine).AddCanvas(*this);
}

void Canvas::OnDisable() {
  UIBehaviour::OnDisable();
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine).RemoveCanvas(*this);
}

}  // namespace host

namespace host {

// Flags combine when several fields changed between polls. The snapshot starts at the field
// defaults, so the first poll reports whatever was configured differently.
unsigned Canvas::PollUiChanges(bool sizesLayout) {
  const Settings now{sortingOrder, overrideSorting, uiScaleMode, referenceResolution, matchWidthOrHeight, m_ScaleFactor};
  if (now == m_Polled) return k_NoChange;
  unsigned changes = k_NoChange;
  if (now.sortingOrder != m_Polled.sortingOrder) changes |= k_ChangedSorting;
  if (now.overrideSorting != m_Polled.overrideSorting) changes |= k_ChangedShape;
  if (now.uiScaleMode != m_Polled.uiScaleMode || now.referenceResolution != m_Polled.referenceResolution ||
      now.matchWidthOrHeight != m_Polled.matchWidthOrHeight || now.scaleFactor != m_Polled.scaleFactor)
    changes |= k_ChangedPlacement;
  // Stored after the comparisons, which need the old values; each change is then reported once.
  m_Polled = now;
  return changes;
}

}  // namespace host
