/*
 * Computes row and column layouts in two passes that share m_Children and m_Sizes.
 * CalculateLayoutInput gathers the participating children and totals their sizes per axis;
 * SetLayout then compares those totals with the group's current rectangle and writes anchors,
 * sizes and positions into the children. The first pass must run before the second, and nested
 * groups must be measured before the groups around them, because LayoutSizesOf reads a nested
 * group's stored totals without recomputing them. Rows and columns run the same code and differ
 * only in the isVertical flag.
 */
#include "host/ui/layout/layout_group.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/ui/graphic.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_system.h"

namespace host {

LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis) {
  LayoutSizes sizes;
  const LayoutElement* element = nullptr;
  for (UIBehaviour* part : rect.uiBehaviours()) {
    if (!part->isActiveAndEnabled()) continue;
    const unsigned roles = part->uiRoles();
    if (roles & UIBehaviour::k_LayoutGroupRole) {
      sizes = static_cast<const LayoutGroup*>(part)->sizes(axis);
    } else if (roles & UIBehaviour::k_GraphicRole) {
      sizes.preferred = std::max(sizes.preferred, static_cast<const Graphic*>(part)->preferredSize(axis));
    } else if (roles & UIBehaviour::k_LayoutElementRole) {
      // Held back until the loop ends, so its overrides win wherever the element sits in the
      // component order. With several enabled elements the last one counts.
      element = static_cast<const LayoutElement*>(part);
    }
  }
  if (element) {
    const float min = axis == 0 ? element->minWidth : element->minHeight;
    const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    // Each override applies on its own, and zero is a real value. A minWidth of 50 over a text
    // that prefers 30 gives min 50, and the final max lifts preferred to 50 as well.
    if (min >= 0.0f) sizes.min = min;
    if (preferred >= 0.0f) sizes.preferred = preferred;
    if (flexible >= 0.0f) sizes.flexible = flexible;
  }
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

// The flag on a disabled LayoutElement does not count, so switching that component off brings the
// entity back at the next collection.
bool IgnoresLayout(const RectTransform& rect) {
  for (UIBehaviour* part : rect.uiBehaviours())
    if ((part->uiRoles() & UIBehaviour::k_LayoutElementRole) && part->isActiveAndEnabled() &&
        static_cast<const LayoutElement*>(part)->ignoreLayout)
      return true;
  return false;
}

void LayoutGroup::Register(TypeRegistry& registry) {
  registry.Record<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  registry.Type<LayoutGroup>("LayoutGroup")
      .Base<UIBehaviour>()
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment);
}

unsigned LayoutGroup::PollUiChanges(bool sizesLayout) {
  if (padding == m_PolledPadding && childAlignment == m_PolledAlignment) return k_NoChange;
  m_PolledPadding = padding;
  m_PolledAlignment = childAlignment;
  return k_ChangedLayout;
}

// Runs the base poll first and merges the results, so both stored copies are refreshed in one
// call. Returning early on a padding change would leave a simultaneous spacing change to be
// reported again at the next poll.
unsigned HorizontalOrVerticalLayoutGroup::PollUiChanges(bool sizesLayout) {
  unsigned changes = LayoutGroup::PollUiChanges(sizesLayout);
  const Settings now{spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
                     reverseArrangement};
  if (!(now == m_Polled)) {
    m_Polled = now;
    changes |= k_ChangedLayout;
  }
  return changes;
}

void LayoutGroup::CollectChildren() {
  // The list holds plain pointers and owns nothing, so it has to be rebuilt after a child is
  // destroyed and before it is walked again.
  m_Children.clear();
  UiSystem* ui = entity().engine() ? &UiSystem::Of(*entity().engine()) : nullptr;
  for (Transform* child : entity().transform().children()) {
    if (!child->entity().activeSelf()) continue;
    // Without an engine there is no UI system to ask, so the component is looked up on the child
    // directly.
    RectTransform* rect = ui ? ui->RectTransformOf(child->entity()) : child->entity().GetComponent<RectTransform>();
    if (rect && !IgnoresLayout(*rect)) m_Children.push_back(rect);
  }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// With width 200, padding 10 on both sides, content 100 and an alignment fraction of 0.5, required
// is 120, surplus 80 and the start 10 + 40 = 50. Content too big for the group makes the surplus
// negative and moves the start back by the same fraction.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rectTransform().rect().size()[axis];
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Driven children hang from the group's top-left corner; y positions count down from the top.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  // Putting both anchors on one point makes sizeDelta the child's actual size, whatever the size
  // of the group.
  child.set_anchorMin({0.0f, 1.0f});
  child.set_anchorMax({0.0f, 1.0f});
  glm::vec2 sizeDelta = child.sizeDelta();
  sizeDelta[axis] = size;
  child.set_sizeDelta(sizeDelta);
  glm::vec2 anchored = child.anchoredPosition();
  // anchoredPosition places the pivot, not the edge. Position 10, size 40 and pivot 0.5 give x =
  // 30, or y = -30 because y grows upwards.
  anchored[axis] = axis == 0 ? position + size * child.pivot()[axis] : -position - size * (1.0f - child.pivot()[axis]);
  child.set_anchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

void HorizontalOrVerticalLayoutGroup::Register(TypeRegistry& registry) {
  registry.Type<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool controlSize,
                                                        bool forceExpand) const {
  LayoutSizes sizes;
  // An uncontrolled child reports its own size as both min and preferred, so its slot cannot
  // shrink below it; only a flexible share can widen the slot.
  if (!controlSize) {
    sizes.min = sizes.preferred = child.sizeDelta()[axis];
  } else {
    sizes = LayoutSizesOf(child, axis);
  }
  if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // True when working across the direction the children run in: the height of a row or the width
  // of a column.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  for (RectTransform* child : children()) {
    const LayoutSizes s = ChildSizes(*child, axis, controlSize, forceExpand);
    // Across, the largest child decides; along, children and gaps add up. Children of 40 and 60
    // with spacing 10 and padding 5 on each side total 120 along; as cross sizes they would give
    // 70.
    if (alongOtherAxis) {
      totalMin = std::max(s.min + combinedPadding, totalMin);
      totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing;
      totalPreferred += s.preferred + spacing;
      totalFlexible += s.flexible;
    }
  }
  // The loop added one spacing per child, one more than there are gaps. With no children there is
  // nothing to take back and the totals stay at the padding.
  if (!alongOtherAxis && !children().empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeping preferred at or above min matters to SetChildrenAlongAxis, which divides by their
  // difference.
  m_Sizes[axis] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rectTransform().rect().size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& kids = children();
  // Only placement looks at the reversed order; the measured totals do not depend on order.
  const auto childAt = [&](std::size_t i) { return reverseArrangement ? kids[kids.size() - 1 - i] : kids[i]; };

  if (alongOtherAxis) {
    const float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (std::size_t i = 0; i < kids.size(); ++i) {
      RectTransform& child = *childAt(i);
      const LayoutSizes s = ChildSizes(child, axis, controlSize, forceExpand);
      // A child without flexible size stops at its preferred size, while a flexible one takes the
      // whole inner size: inner 100 with min 20 and preferred 60 gives 60 or 100.
      const float required = std::clamp(innerSize, s.min, s.flexible > 0.0f ? size : s.preferred);
      const float start = StartOffset(axis, required);
      if (controlSize) SetChildAlongAxis(child, axis, start, required);
      else SetChildAlongAxis(child, axis, start + (required - child.sizeDelta()[axis]) * alignment);
    }
    return;
  }

  float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexibleMultiplier = 0.0f;
  const LayoutSizes& total = m_Sizes[axis];
  const float surplus = size - total.preferred;
  if (surplus > 0.0f) {
    // With nothing flexible, the whole run shifts by the alignment; padding comes off first
    // because StartOffset adds it again. Otherwise children share the surplus by weight: 60 spare
    // over weights 1 and 2 gives 20 and 40.
    if (total.flexible == 0.0f)
      position = StartOffset(axis, total.preferred - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    else
      flexibleMultiplier = surplus / total.flexible;
  }
  float minMaxLerp = 0.0f;
  // Short of the preferred total, each child gives up the same fraction of its own range. Min 100,
  // preferred 200 and size 150 give 0.5, so a child ranging from 20 to 60 gets 40. The test avoids
  // dividing by zero when both totals are equal.
  if (total.min != total.preferred) minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    RectTransform& child = *childAt(i);
    const LayoutSizes s = ChildSizes(child, axis, controlSize, forceExpand);
    const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
    if (controlSize) SetChildAlongAxis(child, axis, position, childSize);
    else SetChildAlongAxis(child, axis, position + (childSize - child.sizeDelta()[axis]) * alignment);
    position += childSize + spacing;
  }
}

void HorizontalLayoutGroup::Register(TypeRegistry& registry) {
  registry.Type<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

void HorizontalLayoutGroup::CalculateLayoutInput() {
  CollectChildren();
  CalcAlongAxis(0, false);
  CalcAlongAxis(1, false);
}

// Both axes read the group's rectangle as it stands, so an enclosing group has to place this one
// first.
void HorizontalLayoutGroup::SetLayout() {
  SetChildrenAlongAxis(0, false);
  SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::Register(TypeRegistry& registry) {
  registry.Type<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::CalculateLayoutInput() {
  CollectChildren();
  // Axis 0 is the cross axis here, so widths take the largest child while heights add up.
  CalcAlongAxis(0, true);
  CalcAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayout() {
  SetChildrenAlongAxis(0, true);
  SetChildrenAlongAxis(1, true);
}

}  // namespace host
