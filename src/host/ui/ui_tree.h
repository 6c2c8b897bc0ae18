#pragma once
// UiTree: the retained, flattened interface below one root canvas (internal to the UI system).
//
// Nodes are the active entities with a RectTransform below the canvas (not under a disabled nested
// canvas, unless a layout group above still gives them room), in depth-first order, so the
// subtree of node i is the range [i, end). Each node keeps what it inherits (screen placement,
// canvas-group state, clip rectangle) and where its graphics sit in the draw data. A change marks a
// node; the update pass goes through the marks in order and recomputes only marked nodes, passing
// the mark on to the children only when what they inherit really changed.
//
// A tree is built anew (Build) when its shape changes. Hooks say so when parts are enabled,
// disabled, added or destroyed (entities holding parts activated or deactivated among them) and
// when a RectTransform is destroyed (in its destructor, before its memory goes). The sweep notices
// a child added, removed or reordered, and a child of a layout group that holds no parts activated,
// deactivated or given components. Otherwise Sweep compares, per node, the Transform's version
// (scale and rotation) and a signature of its children, and asks the parts with plain fields
// whether they changed: contiguous records, and a cache line or two per object, fetched ahead.
//
// Layout islands: a layout group or fitter and the layout nodes whose sizes feed it (children of
// a group that are groups or fitters themselves) are laid out together, and only when something
// they read changed: a setting, a child's sizes or texts, a child's rectangle, or the island root's
// own size. An island runs when the update pass reaches its root, before the nodes it places.
// Batches: the root canvas and every nested canvas that overrides sorting give a run of draw
// entries of their own; the UI system orders the runs.

#include <array>
#include <cstdint>
#include <vector>

#include "host/core/object.h"
#include "host/ui/canvas_group.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_types.h"

namespace host {

class Canvas;
class Transform;
class UIBehaviour;

class UiTree {
 public:
  static constexpr std::uint32_t k_None = ~0u;
  // What of a node to redo: its placement (and everything it inherits), only its canvas-group
  // state, only its entries' colours and hit flags.
  enum NodeFlag : std::uint8_t { k_Placement = 1, k_Groups = 2, k_Entries = 4 };

  struct Batch {
    const Canvas* canvas = nullptr;
    std::uint32_t entryCount = 0;
    std::uint32_t firstEntry = 0;  // in the UI system's draw data (set by the system's repack)
  };

  UiTree(UiSystem& system, Canvas& canvas, std::uint32_t slot, std::uint64_t order);

  Canvas& canvas() const { return *m_Canvas; }
  std::uint32_t slot() const { return m_Slot; }
  std::uint64_t order() const { return m_Order; }
  std::vector<Batch>& batches() { return m_Batches; }
  // Built since the last repack: its entries are not in the draw data yet.
  bool fresh() const { return m_Fresh; }
  // A sorting order of one of its batches changed since the system last sorted.
  bool TakeSortingChanged();

  // Change marks
  void MarkShape() { m_ShapeChanged = true; }
  bool shapeChanged() const { return m_ShapeChanged; }
  // The node of a rectangle in this tree, or k_None.
  std::uint32_t NodeOf(const RectTransform& rect) const {
    const std::uint32_t node = rect.m_UiNode;
    return node < m_Nodes.size() && m_Nodes[node].rect == &rect ? node : k_None;
  }
  bool IsHidden(std::uint32_t node) const { return m_Nodes[node].hidden; }
  // A RectTransform setter changed node's values.
  void MarkRectChanged(std::uint32_t node);
  void MarkNode(std::uint32_t node, std::uint8_t flags);
  void MarkRoot() {
    if (!m_Nodes.empty()) MarkNode(0, k_Placement);
  }
  void MarkAllIslands();
  void MarkAllEntries();

  // Compares what is polled with what was used; false when the tree must be built anew.
  bool Sweep();
  // Walks the hierarchy below the canvas and makes every node and entry anew.
  void Build();
  // Recomputes the marked nodes and writes their entries into `data`.
  void Update(UiSystem::DrawData& data, UiUpdateStats& stats);

 private:
  // What a node inherits and shows.
  struct Derived {
    RectTransform::Resolved resolved;
    CanvasGroupState groups;
    bool clipped = false;
    ScreenRect clip;
    bool SameAs(const Derived& o) const {
      return resolved.localToScreen == o.resolved.localToScreen && resolved.rect == o.resolved.rect &&
             groups == o.groups && clipped == o.clipped && clip == o.clip;
    }
  };
  struct Node {
    RectTransform* rect = nullptr;
    std::uint32_t parent = k_None;
    std::uint32_t end = 0;  // one past the last node of the subtree
    std::uint32_t firstPart = 0, partCount = 0;
    std::uint32_t batch = 0;
    std::uint32_t firstEntry = 0, entryCount = 0;  // within the batch
    std::uint32_t island = k_None;  // the layout island this node's changes affect
    bool islandRoot = false;
    bool layoutNode = false;  // has an active layout group or fitter
    bool layoutGroup = false;  // has an active layout group
    bool holdsParts = false;   // it or a node below has an active part
    bool hidden = false;       // below a disabled nested canvas, kept for a layout: draws nothing
    Derived derived;
  };
  struct Part {
    UIBehaviour* behaviour;
    unsigned roles;
    std::uint32_t node;
  };
  // What the sweep reads of a node, kept apart so the sweep reads little memory of its own.
  struct SweepNode {
    const Transform* transform;  // alive while the node is: a destroyed RectTransform marks the tree
    std::uint64_t transformVersion;
    std::uint64_t childSignature;
  };
  // A part whose plain fields are compared every update.
  struct Polled {
    enum Kind : std::uint8_t { k_Graphic, k_Text, k_Other };
    UIBehaviour* behaviour;
    const void* fields;  // where the compared fields lie (fetched ahead)
    std::uint32_t node;
    Kind kind;
    bool sizesLayout;
  };
  // A child of a layout group that holds no parts: nothing tells when it is activated or gains
  // or loses components, so the sweep looks.
  struct WatchedChild {
    const Entity* entity;
    ObjectHandle handle;
    std::size_t componentCount;
    bool active;
  };
  struct Island {
    std::uint32_t root = 0;  // its layout nodes lie in the root's subtree, marked with the island
    bool dirty = true;
  };
  struct WalkItem {
    RectTransform* rect;
    std::uint32_t parent;
    std::uint32_t batch;
    std::uint32_t island;  // the parent's island when the parent has a layout group, else k_None
    bool hidden;           // below a disabled nested canvas
  };

  static std::uint64_t ChildSignature(const Transform& transform);
  // What a rectangle's size is made from (its parent's size aside).
  struct SizeInput {
    glm::vec2 anchorMin, anchorMax, sizeDelta;
    bool operator==(const SizeInput&) const = default;
  };
  static SizeInput SizeInputs(const RectTransform& rect);
  static constexpr int k_MaxLayoutPasses = 4;
  void WatchLayoutChildren();
  void MarkIsland(std::uint32_t island);
  void ProcessNode(std::uint32_t index, UiSystem::DrawData& data, UiUpdateStats& stats);
  // Recomputes a node's inherited state from its parent's (only the canvas groups when
  // `groupsOnly`); answers what changed, as NodeFlag bits the children need.
  std::uint8_t Recompute(std::uint32_t index, bool groupsOnly);
  void RunIsland(std::uint32_t island, UiUpdateStats& stats);
  void WriteEntries(std::uint32_t index, UiSystem::DrawData& data, UiUpdateStats& stats);
  // Rewrites only the colours, hit flags and sorting orders of a node's entries.
  void WriteColours(std::uint32_t index, UiSystem::DrawData& data, UiUpdateStats& stats);

  UiSystem& m_System;
  Canvas* m_Canvas;
  std::uint32_t m_Slot;
  std::uint64_t m_Order;
  std::vector<Node> m_Nodes;
  std::vector<SweepNode> m_SweepNodes;
  std::vector<WatchedChild> m_Watched;
  std::vector<std::uint8_t> m_Flags;  // NodeFlag bits per node
  std::vector<Part> m_Parts;
  std::vector<Polled> m_Polled;
  std::vector<Island> m_Islands;
  std::vector<Batch> m_Batches;
  std::vector<WalkItem> m_Stack;
  std::vector<SizeInput> m_LayoutSizes;  // scratch of RunIsland
  std::uint32_t m_Cursor = k_None;  // the node the update pass is at (k_None outside the pass)
  std::uint32_t m_FirstMarked = 0;  // no node before it is marked
  bool m_Marked = true;             // some node is marked
  bool m_Redo = false;              // a node before the cursor was marked during the pass
  bool m_InLayout = false;
  bool m_Force = false;             // the next pass recomputes and rewrites everything
  bool m_ShapeChanged = true;
  bool m_Fresh = true;
  bool m_SortingChanged = false;
};

}  // namespace host
