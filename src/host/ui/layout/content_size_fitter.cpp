/*
 * Resizes a rectangle along each constrained axis to the minimum or preferred size measured for
 * it, and reports a layout change when a fit mode differs from the last poll.
 */
#include "host/ui/layout/content_size_fitter.h"

#include "host/content/type_registry.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/rect_transform.h"

namespace host {

void ContentSizeFitter::Register(TypeRegistry& registry) {
  registry.Enum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                     {"MinSize", FitMode::MinSize},
                                     {"PreferredSize", FitMode::PreferredSize}});
  registry.Type<ContentSizeFitter>("ContentSizeFitter")
      .Base<UIBehaviour>()
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout() {
  const FitMode fits[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    // An unconstrained axis keeps the size it has; axis 0 is the width and 1 the height.
    if (fits[axis] == FitMode::Unconstrained) continue;
    const LayoutSizes sizes = LayoutSizesOf(rectTransform(), axis);
    rectTransform().SetSizeWithCurrentAnchors(axis, fits[axis] == FitMode::MinSize ? sizes.min : sizes.preferred);
  }
}

unsigned ContentSizeFitter::PollUiChanges(bool sizesLayout) {
  // The polled copies start as Unconstrained, so a fitter loaded with another mode reports a
  // change on its first poll.
  if (horizontalFit == m_PolledHorizontal && verticalFit == m_PolledVertical) return k_NoChange;
  m_PolledHorizontal = horizontalFit;
  m_PolledVertical = verticalFit;
  return k_ChangedLayout;
}

}  // namespace host
