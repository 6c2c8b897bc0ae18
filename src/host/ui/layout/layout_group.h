#pragma once
// Layout groups place and size the active children of their entity (those without
// LayoutElement.ignoreLayout), once per frame before the interface is drawn and hit-tested:
//  - HorizontalLayoutGroup / VerticalLayoutGroup: a row / column with `spacing` between children.
//    With childControlWidth/Height the group sets the children's sizes from their min, preferred
//    and flexible sizes (layout_element.h); otherwise they keep their own. childForceExpand makes
//    every child flexible, so spare room is shared out. `childAlignment` places the children when
//    they do not fill the group.
//  - GridLayoutGroup: cells of `cellSize` in rows and columns (a fixed number of either with
//    `constraint`, else as many columns as fit), filled from `startCorner` along `startAxis`.
// Driven children get anchors at the group's top-left corner; their anchored position and size
// are overwritten whenever the layout is redone: when a setting, a child (added, removed,
// reordered, shown, hidden, resized) or the group's own size changes. Groups also report their own
// min / preferred / flexible sizes to an enclosing group or to a ContentSizeFitter.

#include <vector>

#include <glm/glm.hpp>

#include "host/ui/layout/layout_element.h"
#include "host/ui/ui_behaviour.h"
#include "host/ui/ui_types.h"

namespace host {

class LayoutGroup : public UIBehaviour {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_LayoutGroupRole; }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Two passes of a layout (the UI system runs them): sizes bottom-up, then placement top-down.
  virtual void CalculateLayoutInput() = 0;
  virtual void SetLayout() = 0;
  const LayoutSizes& sizes(int axis) const { return m_Sizes[axis]; }

  unsigned PollUiChanges(bool sizesLayout) override;
  bool pollsUiFields() const override { return true; }

 protected:
  // The active children that take part, in sibling order (refreshed by CalculateLayoutInput).
  const std::vector<RectTransform*>& children() const { return m_Children; }
  void CollectChildren();
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);

  LayoutSizes m_Sizes[2];

 private:
  std::vector<RectTransform*> m_Children;
  RectOffset m_PolledPadding;
  TextAnchor m_PolledAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void Register(TypeRegistry& registry);

  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  unsigned PollUiChanges(bool sizesLayout) override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  LayoutSizes ChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand) const;
  struct Settings {
    float spacing;
    bool childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight, reverseArrangement;
    bool operator==(const Settings&) const = default;
  };
  Settings m_Polled{0.0f, true, true, false, false, false};
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Register(TypeRegistry& registry);
  void CalculateLayoutInput() override;
  void SetLayout() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Register(TypeRegistry& registry);
  void CalculateLayoutInput() override;
  void SetLayout() override;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
 public:
  static void Register(TypeRegistry& registry);

  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInput() override;
  void SetLayout() override;
  unsigned PollUiChanges(bool sizesLayout) override;

 private:
  glm::ivec2 CellCounts(float width, float height) const;
  struct Settings {
    GridCorner startCorner;
    GridAxis startAxis;
    glm::vec2 cellSize, spacing;
    GridConstraint constraint;
    int constraintCount;
    bool operator==(const Settings&) const = default;
  };
  Settings m_Polled{GridCorner::UpperLeft, GridAxis::Horizontal, {100.0f, 100.0f}, {0.0f, 0.0f}, GridConstraint::Flexible, 2};
};

// The sizes of an entity along an axis: its LayoutElement overrides, else its layout group's, else
// its graphic's preferred size, else 0.
LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);

}  // namespace host
