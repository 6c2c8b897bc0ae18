#pragma once
// RectTransform: the rectangle of a UI entity, placed relative to its parent's rectangle.
//
// It sits on the entity next to its Transform. The Transform still carries the hierarchy, and its
// local scale (x, y) and its rotation about z apply to the rectangle; its local position is not
// used (the rectangle places the entity). The parent rectangle is the parent entity's RectTransform;
// the root of a UI tree is a Canvas, whose rectangle covers the screen (canvas.h). A RectTransform
// with no canvas above it is placed against the screen at scale 1.
//
// Placement, in the parent's units: the anchors are fractions of the parent rectangle
// (anchorMin/anchorMax, (0,0) bottom-left, (1,1) top-right). The rectangle's size is the distance
// between the anchors plus sizeDelta; its pivot (a fraction of its own size) sits at the anchors'
// pivot-weighted reference point plus anchoredPosition. Equal anchors make a fixed-size rectangle.
//
// Getters compute from the current values of the whole parent chain (they are cheap: one walk up).
// Layout groups and content size fitters (layout/) write anchors, positions and sizes of the
// rectangles they drive when their inputs change. Every setter that changes a value tells the UI
// system, which then updates only this rectangle's part of the interface (ui_system.h).

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/component.h"
#include "host/ui/ui_types.h"

namespace host {

class TypeRegistry;
class UIBehaviour;
class Canvas;
class UiSystem;
class UiTree;

class RectTransform final : public Component {
 public:
  static void Register(TypeRegistry& registry);
  ~RectTransform() override;

  // Placement relative to the parent
  glm::vec2 anchorMin() const { return m_AnchorMin; }
  void set_anchorMin(glm::vec2 value);
  glm::vec2 anchorMax() const { return m_AnchorMax; }
  void set_anchorMax(glm::vec2 value);
  glm::vec2 pivot() const { return m_Pivot; }
  void set_pivot(glm::vec2 value);
  glm::vec2 anchoredPosition() const { return m_AnchoredPosition; }
  void set_anchoredPosition(glm::vec2 value);
  glm::vec2 sizeDelta() const { return m_SizeDelta; }
  void set_sizeDelta(glm::vec2 value);
  // Sets the size along one axis (0 x, 1 y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Sets anchors, pivot, position and size in one go (what layout groups do).
  void SetInsetAndSizeFromParentEdge(int axis, float inset, float size, bool fromMinEdge);

  // Results (computed from the parent chain)
  // The rectangle in its own units, relative to the pivot: x, y is its bottom-left corner.
  ScreenRect rect() const;
  // Screen placement of the entity's local units (pivot at the origin).
  Placement2D localToScreen() const;
  // The four corners on screen: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> GetScreenCorners() const;
  // The axis-aligned screen rectangle that holds the corners (exact when nothing is rotated).
  ScreenRect screenRect() const;
  // The pivot on screen. For a screen-space canvas this is the entity's position in screen pixels.
  glm::vec3 position() const;
  // Moves the rectangle so its pivot lands on a screen point (anchors stay, anchoredPosition moves).
  void set_position(glm::vec3 screenPoint);
  // Whether a screen point lies inside the (possibly rotated or scaled) rectangle.
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  // A screen point in this rectangle's units (relative to the pivot).
  glm::vec2 ScreenToLocalPoint(glm::vec2 screenPoint) const;

  // The RectTransform of the parent entity, or null.
  RectTransform* parentRect() const;
  // The nearest canvas on this entity or above it, and the root canvas of the tree.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // The UI behaviours of this entity, in component order (kept by the behaviours themselves).
  const std::vector<UIBehaviour*>& uiBehaviours() const { return m_UiBehaviours; }
  // Every UI behaviour of the entity, awake or not: the rectangle stays while they live.
  void GetDependents(std::vector<const Component*>& out) const override;

  // Computes this rectangle's placement from its parent's (used by the per-frame UI walk, which
  // goes top-down and so has the parent at hand).
  struct Resolved {
    Placement2D localToScreen;
    ScreenRect rect;  // local, relative to the pivot
  };
  Resolved ResolveUnder(const Resolved& parent) const;
  // The placement of a tree's root: a canvas covering the screen, or the bare screen.
  Resolved ResolveAsRoot() const;
  Resolved Resolve() const;

 private:
  friend class UIBehaviour;
  friend class UiSystem;
  friend class UiTree;
  void AddUiBehaviour(UIBehaviour& behaviour);
  void RemoveUiBehaviour(UIBehaviour& behaviour);
  // Tells the UI system that this rectangle's values changed (when it is drawn).
  void NotifyChanged();

  // Where the UI system keeps this rectangle, set when a tree is built (checked before use: the
  // system confirms that node `m_UiNode` of tree `m_UiTree` is this rectangle).
  UiSystem* m_UiSystem = nullptr;
  std::uint32_t m_UiTree = ~0u;
  std::uint32_t m_UiNode = ~0u;

  glm::vec2 m_AnchorMin{0.5f, 0.5f};
  glm::vec2 m_AnchorMax{0.5f, 0.5f};
  glm::vec2 m_Pivot{0.5f, 0.5f};
  glm::vec2 m_AnchoredPosition{0.0f};
  glm::vec2 m_SizeDelta{100.0f, 100.0f};
  std::vector<UIBehaviour*> m_UiBehaviours;
};

}  // namespace host
