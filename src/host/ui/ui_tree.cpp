/*
 * Keeps one root canvas's part of the interface as flat arrays in depth-first order, so a parent
 * comes before its children and a subtree is one contiguous range. Build fills the arrays from the
 * hierarchy; Sweep compares them with the live objects, marks what differs and returns false when
 * only a new Build will do. Update then visits the marked nodes in index order, recomputes
 * placement, canvas groups and clipping, runs the layouts and writes the results into draw data
 * shared through UiSystem. Slots in that data are the batch's first entry plus the node's offset,
 * so the batches must have their room before Update runs.
 */
#include "host/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "host/core/entity.h"
#include "host/core/transform.h"
#include "host/ui/canvas.h"
#include "host/ui/graphic.h"
#include "host/ui/layout/content_size_fitter.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/selectable.h"
#include "host/ui/text.h"

namespace host {
namespace {

// Folds one value into a running hash. The result depends on the order of the calls, which is how
// ChildSignature notices that two children swapped places.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  return hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
}

bool Enabled(const UIBehaviour& part) { return part.isActiveAndEnabled(); }

// How far ahead the sweep fetches the objects it is about to read.
constexpr std::uint32_t k_PrefetchAhead = 8;

// Asks for one address per 64 bytes: 100 bytes give offsets 0 and 64, a size of 0 gives none. It
// is a hint to the processor and has no effect on results.
void Prefetch(const void* object, std::size_t size) {
  const auto* bytes = static_cast<const char*>(object);
  for (std::size_t line = 0; line < size; line += 64) __builtin_prefetch(bytes + line);
}

// The lines of a transform the sweep reads: its children list and (last in the object) its version.
void PrefetchTransform(const Transform* transform) {
  // Measured once, on the first transform passed in, and reused for the rest. This holds only
  // while children() returns a reference to a member stored inside the Transform itself.
  static const std::ptrdiff_t childrenOffset =
      reinterpret_cast<const char*>(&transform->children()) - reinterpret_cast<const char*>(transform);
  const auto* bytes = reinterpret_cast<const char*>(transform);
  __builtin_prefetch(bytes + childrenOffset);
  // The vector object may straddle two cache lines, so its last byte is asked for as well as its
  // first.
  __builtin_prefetch(bytes + childrenOffset + sizeof(std::vector<Transform*>) - 1);
  __builtin_prefetch(bytes + sizeof(Transform) - 1);
}

}  // namespace

// The values RunIsland compares to see whether a layout has settled. Position is not among them,
// so a pass that only moves rectangles does not cause another.
UiTree::SizeInput UiTree::SizeInputs(const RectTransform& rect) {
  return {rect.anchorMin(), rect.anchorMax(), rect.sizeDelta()};
}

UiTree::UiTree(UiSystem& system, Canvas& canvas, std::uint32_t slot, std::uint64_t order)
    : m_System(system), m_Canvas(&canvas), m_Slot(slot), m_Order(order) {}

// Reading the flag also resets it: a second call returns false until Sweep finds another sorting
// change.
bool UiTree::TakeSortingChanged() {
  const bool changed = m_SortingChanged;
  m_SortingChanged = false;
  return changed;
}

// Which children a transform has and in which order: a change changes the shape of the tree.
std::uint64_t UiTree::ChildSignature(const Transform& transform) {
  // Hashes the count and the addresses without touching the children themselves. Inactive children
  // are included, but their active state is not, so activating one leaves the signature unchanged.
  const auto& children = transform.children();
  std::uint64_t hash = children.size();
  for (const Transform* child : children) hash = Mix(hash, reinterpret_cast<std::uintptr_t>(child));
  return hash;
}

// Adds work for a node and keeps m_FirstMarked at the lowest marked index, where the next pass of
// Update starts.
void UiTree::MarkNode(std::uint32_t node, std::uint8_t flags) {
  m_Flags[node] |= flags;
  if (!m_Marked || node < m_FirstMarked) m_FirstMarked = node;
  m_Marked = true;
  // A node behind the cursor has already been passed, so it needs another pass. With the cursor at
  // 10, marking 12 is picked up in the same pass, while marking 7 sets m_Redo; marking 10 itself
  // is left to ProcessNode, which reads its flags again.
  if (m_Cursor != k_None && node < m_Cursor) m_Redo = true;
}

void UiTree::MarkRectChanged(std::uint32_t node) {
  MarkNode(node, k_Placement);
  // The layout a rectangle takes part in is redone, unless the layout itself is writing it. An
  // island's root is laid out again only when its size changes (the update pass checks).
  const Node& n = m_Nodes[node];
  // Without the m_InLayout test, the writes of SetLayout would leave the island dirty although it
  // has just been laid out.
  if (!m_InLayout && n.island != k_None && !n.islandRoot) MarkIsland(n.island);
}

// The dirty flag is only looked at when ProcessNode handles the island's root with k_Placement
// set, so the root has to be marked along with it.
void UiTree::MarkIsland(std::uint32_t island) {
  m_Islands[island].dirty = true;
  MarkNode(m_Islands[island].root, k_Placement);
}

void UiTree::MarkAllIslands() {
  for (std::uint32_t i = 0; i < m_Islands.size(); ++i) MarkIsland(i);
}

// k_Entries alone leads to WriteColours, so the geometry already in the entries is kept.
void UiTree::MarkAllEntries() {
  for (std::uint32_t i = 0; i < m_Nodes.size(); ++i)
    if (m_Nodes[i].entryCount > 0) MarkNode(i, k_Entries);
}

// Returns false as soon as the shape differs from what Build recorded. The marks set up to then do
// not matter, because Build marks every node anyway; Update must not run on the old arrays in
// between.
bool UiTree::Sweep() {
  const auto nodeCount = static_cast<std::uint32_t>(m_SweepNodes.size());
  for (std::uint32_t i = 0; i < nodeCount; ++i) {
    // The transforms live all over the heap: ask for the ones some nodes ahead now, and for the
    // children lists of those whose transform has arrived meanwhile.
    if (i + 2 * k_PrefetchAhead < nodeCount) PrefetchTransform(m_SweepNodes[i + 2 * k_PrefetchAhead].transform);
    // This reads a transform ahead of its turn and without a liveness check, so the swept
    // transforms must all still exist when Sweep is called.
    if (i + k_PrefetchAhead < nodeCount) {
      const auto& children = m_SweepNodes[i + k_PrefetchAhead].transform->children();
      if (!children.empty()) Prefetch(children.data(), children.size() * sizeof(Transform*));
    }
    SweepNode& node = m_SweepNodes[i];
    const std::uint64_t version = node.transform->worldVersion();
    if (version != node.transformVersion) {
      node.transformVersion = version;
      // Build appends to m_SweepNodes and m_Nodes together, so i is the node's index too.
      MarkNode(i, k_Placement);
    }
    if (ChildSignature(*node.transform) != node.childSignature) return false;
  }
  // The handle is tested first because the entity pointer may only be followed while the entity is
  // alive. A changed component count means that a part may have been added to a child that had
  // none.
  for (const WatchedChild& child : m_Watched)
    if (!Object::IsLive(child.handle) || child.entity->activeSelf() != child.active ||
        child.entity->components().size() != child.componentCount)
      return false;
  const auto polledCount = static_cast<std::uint32_t>(m_Polled.size());
  for (std::uint32_t i = 0; i < polledCount; ++i) {
    if (i + k_PrefetchAhead < polledCount) Prefetch(m_Polled[i + k_PrefetchAhead].fields, 64);
    const Polled& part = m_Polled[i];
    unsigned changes = UIBehaviour::k_NoChange;
    switch (part.kind) {
      case Polled::k_Graphic: changes = static_cast<Graphic*>(part.behaviour)->PollDrawnFields(); break;
      case Polled::k_Text: {
        auto* text = static_cast<Text*>(part.behaviour);
        // Layout fields of a text are compared only inside an island; elsewhere no layout reads
        // its size.
        changes = text->PollDrawnFields() | (part.sizesLayout ? text->PollLayoutFields() : UIBehaviour::k_NoChange);
        break;
      }
      case Polled::k_Other: changes = part.behaviour->PollUiChanges(part.sizesLayout); break;
    }
    if (changes == UIBehaviour::k_NoChange) continue;
    // Tested before the other bits, since a rebuild covers them all. The rest are separate ifs
    // because one poll can report several changes at once.
    if (changes & UIBehaviour::k_ChangedShape) return false;
    if (changes & UIBehaviour::k_ChangedPlacement) MarkNode(part.node, k_Placement);
    if (changes & UIBehaviour::k_ChangedGroups) MarkNode(part.node, k_Groups);
    if (changes & UIBehaviour::k_ChangedEntries) MarkNode(part.node, k_Entries);
    if ((changes & UIBehaviour::k_ChangedLayout) && m_Nodes[part.node].island != k_None)
      MarkIsland(m_Nodes[part.node].island);
    // No node is marked for this: it concerns the order of whole batches, and the owner collects
    // it through TakeSortingChanged.
    if (changes & UIBehaviour::k_ChangedSorting) m_SortingChanged = true;
  }
  return true;
}

// Walks the hierarchy with an explicit stack instead of recursion. The vectors are cleared rather
// than replaced, so a rebuild can reuse their memory.
void UiTree::Build() {
  m_Nodes.clear();
  m_SweepNodes.clear();
  m_Watched.clear();
  m_Parts.clear();
  m_Polled.clear();
  m_Islands.clear();
  m_Batches.clear();
  m_Stack.clear();
  // Batch 0 belongs to the root canvas. First entries stay 0 here; the loop below only counts how
  // many entries each batch needs.
  m_Batches.push_back({m_Canvas, 0, 0});
  m_Stack.push_back({&m_Canvas->rectTransform(), k_None, 0, k_None, false});
  while (!m_Stack.empty()) {
    const WalkItem item = m_Stack.back();
    m_Stack.pop_back();
    RectTransform& rect = *item.rect;
    // A disabled nested canvas hides its part of the tree. Hidden rectangles still take their
    // room in a layout group above them, so those are kept (drawing and hitting nothing); other
    // hidden parts of the tree are left out.
    bool hidden = item.hidden;
    for (UIBehaviour* part : rect.uiBehaviours())
      if ((part->uiRoles() & UIBehaviour::k_CanvasRole) && part != m_Canvas && !part->enabled()) hidden = true;
    // item.island is set only when the parent has a layout group. A hidden rectangle outside one
    // is dropped with everything below it, since its children are never pushed.
    if (hidden && item.island == k_None) continue;

    const auto index = static_cast<std::uint32_t>(m_Nodes.size());
    // The reference stays valid for the whole round because just one node is appended per round.
    Node& node = m_Nodes.emplace_back();
    node.rect = &rect;
    const Transform& transform = rect.entity().transform();
    m_SweepNodes.push_back({&transform, transform.worldVersion(), ChildSignature(transform)});
    node.parent = item.parent;
    node.end = index + 1;
    node.hidden = hidden;
    rect.m_UiSystem = &m_System;
    rect.m_UiTree = m_Slot;
    rect.m_UiNode = index;

    node.firstPart = static_cast<std::uint32_t>(m_Parts.size());
    bool hasGroup = false;
    const Canvas* sortingCanvas = nullptr;
    std::uint32_t graphics = 0;
    for (UIBehaviour* part : rect.uiBehaviours()) {
      // Disabled parts get no record at all, so enabling one later takes a rebuild.
      if (!Enabled(*part)) continue;
      const unsigned roles = part->uiRoles();
      m_Parts.push_back({part, roles, index});
      // The root canvas is excluded because batch 0 is already its own. If several canvases on one
      // rectangle qualify, the last one is used.
      if ((roles & UIBehaviour::k_CanvasRole) && part != m_Canvas && static_cast<Canvas*>(part)->overrideSorting && !hidden)
        sortingCanvas = static_cast<Canvas*>(part);
      if (roles & UIBehaviour::k_LayoutGroupRole) hasGroup = true;
      if (roles & (UIBehaviour::k_LayoutGroupRole | UIBehaviour::k_LayoutFitterRole)) node.layoutNode = true;
      if ((roles & UIBehaviour::k_GraphicRole) && !hidden) ++graphics;
    }
    node.partCount = static_cast<std::uint32_t>(m_Parts.size()) - node.firstPart;
    node.layoutGroup = hasGroup;
    node.holdsParts = node.partCount > 0;

    node.batch = item.batch;
    if (sortingCanvas) {
      node.batch = static_cast<std::uint32_t>(m_Batches.size());
      m_Batches.push_back({sortingCanvas, 0, 0});
    }
    // Offsets are relative to the batch. If the batch already counts 3 entries and this node has 2
    // graphics, the node gets first entry 3 and the batch grows to 5. A hidden node counts 0,
    // which makes the write methods skip it.
    node.firstEntry = m_Batches[node.batch].entryCount;
    node.entryCount = graphics;
    m_Batches[node.batch].entryCount += graphics;

    // A layout node joins the island of a parent group whose sizes it feeds; else it starts one.
    if (node.layoutNode && item.island == k_None) {
      node.island = static_cast<std::uint32_t>(m_Islands.size());
      node.islandRoot = true;
      m_Islands.push_back({index, true});
    } else {
      // Plain children of a group carry its island as well, so a text that changes size can mark
      // it, though only layout nodes are run.
      node.island = item.island;
    }
    // Only a group passes its island on. Below a node with just a fitter, the next layout node
    // starts an island of its own.
    const std::uint32_t childIsland = hasGroup ? node.island : k_None;
    // The parts whose plain fields are compared, starting from the values used now.
    for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p) {
      UIBehaviour* part = m_Parts[p].behaviour;
      if (!part->pollsUiFields()) continue;
      const bool sizesLayout = node.island != k_None;
      Polled::Kind kind = Polled::k_Other;
      if (m_Parts[p].roles & UIBehaviour::k_GraphicRole) kind = static_cast<Graphic*>(part)->asText() ? Polled::k_Text : Polled::k_Graphic;
      // Only tells Sweep which address to prefetch; the comparison goes through the behaviour.
      const void* fields = kind == Polled::k_Other ? static_cast<const void*>(part) : &static_cast<Graphic*>(part)->color;
      m_Polled.push_back({part, fields, index, kind, sizesLayout});
      // The result is dropped: the call only sets the baseline, so that the first Sweep does not
      // report old changes.
      part->PollUiChanges(sizesLayout);
    }

    const auto& children = transform.children();
    // Pushed last to first, so the first child is popped first and later siblings are drawn on
    // top. A child without a RectTransform is left out together with all below it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Entity& child = (*it)->entity();
      if (!child.activeSelf()) continue;
      if (RectTransform* childRect = m_System.RectTransformOf(child))
        m_Stack.push_back({childRect, index, node.batch, childIsland, hidden});
    }
  }
  // Running backwards, each node's end is final before its parent takes it over; the root at 0 has
  // no parent. For A with children B and D, and C under B, the indices are A0 B1 C2 D3 and the
  // ends A4 B3 C3 D4.
  for (auto i = static_cast<std::uint32_t>(m_Nodes.size()); i-- > 1;) {
    Node& parent = m_Nodes[m_Nodes[i].parent];
    parent.end = std::max(parent.end, m_Nodes[i].end);
    parent.holdsParts = parent.holdsParts || m_Nodes[i].holdsParts;
  }
  WatchLayoutChildren();
  m_Flags.assign(m_Nodes.size(), k_Placement | k_Entries);
  m_Marked = true;
  m_FirstMarked = 0;
  // New nodes hold default results, which a real result could happen to equal. Forcing the first
  // pass writes every entry and informs every selectable regardless of the comparison.
  m_Force = true;
  m_Fresh = true;
  m_ShapeChanged = false;
  m_SortingChanged = false;
}

// Finds the children of layout groups whose changes no part would report: inactive ones, and those
// with no enabled part in their subtree. It relies on holdsParts having been passed up to the
// parents first.
void UiTree::WatchLayoutChildren() {
  for (std::uint32_t i = 0; i < m_Nodes.size(); ++i) {
    if (!m_Nodes[i].layoutGroup) continue;
    for (const Transform* child : m_SweepNodes[i].transform->children()) {
      const Entity& entity = child->entity();
      const RectTransform* rect = entity.activeSelf() ? m_System.RectTransformOf(entity) : nullptr;
      const std::uint32_t node = rect ? NodeOf(*rect) : k_None;
      if (node != k_None && m_Nodes[node].holdsParts) continue;  // its parts' hooks tell
      m_Watched.push_back({&entity, entity.handle(), entity.components().size(), entity.activeSelf()});
    }
  }
}

// Returns almost at once when nothing is marked. Further passes run only if a node behind the
// cursor was marked, and if work is still left after four, m_Marked stays set for the next call.
void UiTree::Update(UiSystem::DrawData& data, UiUpdateStats& stats) {
  m_Fresh = false;
  for (int pass = 0; m_Marked && pass < 4; ++pass) {
    const std::uint32_t first = m_FirstMarked;
    m_Marked = false;
    m_Redo = false;
    for (std::uint32_t i = first; i < m_Nodes.size(); ++i) {
      if (m_Flags[i] == 0) continue;
      m_Cursor = i;
      ProcessNode(i, data, stats);
    }
    m_Cursor = k_None;
    // Forcing ends with the first pass, after which each node has real results to compare with.
    m_Force = false;
    m_Marked = m_Redo;
  }
}

void UiTree::ProcessNode(std::uint32_t index, UiSystem::DrawData& data, UiUpdateStats& stats) {
  Node& node = m_Nodes[index];
  std::uint8_t flags = m_Flags[index];
  // Cleared before the work starts, so that marks set on this node by its own layout or
  // selectables can be told apart and are not lost.
  m_Flags[index] = 0;
  std::uint8_t inherited = 0;  // what the children must redo
  if (flags & (k_Placement | k_Groups)) {
    const bool groupsOnly = !(flags & k_Placement) && !m_Force;
    // Has to be read before Recompute overwrites it.
    const glm::vec2 sizeBefore = node.derived.resolved.rect.size();
    inherited = Recompute(index, groupsOnly);
    if (m_Force) inherited = k_Placement;
    ++stats.nodesUpdated;
    if (node.islandRoot && !groupsOnly) {
      Island& island = m_Islands[node.island];
      // An island root that only moved keeps its layout: the inside is arranged again only when
      // its size differs, an input changed or the tree is new.
      if (island.dirty || m_Force || node.derived.resolved.rect.size() != sizeBefore) {
        RunIsland(node.island, stats);
        // A fitter on the root sizes the root itself.
        if (m_Flags[index] & k_Placement) {
          m_Flags[index] &= static_cast<std::uint8_t>(~k_Placement);
          // The second Recompute compares with what the first one stored, so its result is added
          // to the first one's instead of replacing it.
          inherited |= Recompute(index, false);
        }
      }
    }
    // Jumps from one direct child to the next through end: in A0 B1 C2 D3, with B ending at 3, the
    // step after B is D. Grandchildren are marked only if their parent turns out to have changed,
    // which stops the spread early.
    if (inherited)
      for (std::uint32_t child = index + 1; child < node.end; child = m_Nodes[child].end) MarkNode(child, inherited);
  }
  flags |= m_Flags[index];  // tints the node's own selectables set meanwhile
  m_Flags[index] = 0;
  // A node marked for placement whose result came out the same writes nothing unless its colours
  // were marked too.
  if (inherited & k_Placement) WriteEntries(index, data, stats);
  else if (inherited || (flags & k_Entries)) WriteColours(index, data, stats);
}

// Returns what changed, in the form of the flags the children need. It reads the parent's results,
// so the parent must be processed first, which index order ensures.
std::uint8_t UiTree::Recompute(std::uint32_t index, bool groupsOnly) {
  Node& node = m_Nodes[index];
  const Derived* parent = node.parent == k_None ? nullptr : &m_Nodes[node.parent].derived;
  CanvasGroupState groups = parent ? parent->groups : CanvasGroupState{};
  for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p)
    if (m_Parts[p].roles & UIBehaviour::k_CanvasGroupRole)
      groups = groups.With(*static_cast<const CanvasGroup*>(m_Parts[p].behaviour));
  const bool groupsChanged = !(groups == node.derived.groups);
  // Selectables are told only when the answer changes, or after a Build, when they may still hold
  // the state of an earlier tree.
  if (groups.interactable != node.derived.groups.interactable || m_Force)
    for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p)
      if (m_Parts[p].roles & UIBehaviour::k_SelectableRole)
        static_cast<Selectable*>(m_Parts[p].behaviour)->SetGroupsAllowInteraction(groups.interactable);
  node.derived.groups = groups;
  const std::uint8_t groupsFlag = groupsChanged ? k_Groups : 0;
  if (groupsOnly) return groupsFlag;

  Derived next;
  next.groups = groups;
  if (parent) {
    next.resolved = node.rect->ResolveUnder(parent->resolved);
    next.clipped = parent->clipped;
    next.clip = parent->clip;
  } else {
    next.resolved = node.rect->ResolveAsRoot();
  }
  bool clips = false;
  for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p)
    if (m_Parts[p].roles & UIBehaviour::k_ClipRole) clips = true;
  if (clips) {
    const Placement2D& placement = next.resolved.localToScreen;
    const glm::vec2 lo = next.resolved.rect.min(), hi = next.resolved.rect.max();
    const glm::vec2 a = placement.Apply(lo), b = placement.Apply({lo.x, hi.y}), c = placement.Apply(hi),
                    d = placement.Apply({hi.x, lo.y});
    const ScreenRect bounds = ScreenRect::FromMinMax(glm::min(glm::min(a, b), glm::min(c, d)),
                                                     glm::max(glm::max(a, b), glm::max(c, d)));
    // Nested masks narrow each other: a clip from 0 to 100 and own bounds from 50 to 150 leave 50
    // to 100. The node's own graphics are clipped by this as well. A rotated mask clips to its
    // upright bounds.
    next.clip = next.clipped ? ScreenRect::Intersect(next.clip, bounds) : bounds;
    next.clipped = true;
  }
  const bool placementChanged = !next.SameAs(node.derived);
  node.derived = next;
  // k_Placement is enough even if the groups changed too, because placement work recomputes the
  // children's groups and rewrites colours as well.
  return placementChanged ? static_cast<std::uint8_t>(k_Placement) : groupsFlag;
}

// A pass reads sizes bottom-up and writes them top-down, so what it wrote into a rectangle it read
// before (a fitter on a group's child, a grid sized by its parent) is only seen by the next pass:
// the island is laid out again until no layout node's size moves (a few passes at most).
void UiTree::RunIsland(std::uint32_t island, UiUpdateStats& stats) {
  Island& record = m_Islands[island];
  record.dirty = false;
  // The root's range can also hold plain rectangles and nodes of other islands, which inIsland
  // filters out.
  const std::uint32_t first = record.root, end = m_Nodes[record.root].end;
  const auto forEachPart = [&](std::uint32_t i, unsigned role, auto&& call) {
    const Node& node = m_Nodes[i];
    for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p)
      if (m_Parts[p].roles & role) call(m_Parts[p].behaviour);
  };
  const auto inIsland = [&](std::uint32_t i) { return m_Nodes[i].layoutNode && m_Nodes[i].island == island; };
  m_InLayout = true;
  for (int pass = 0; pass < k_MaxLayoutPasses; ++pass) {
    m_LayoutSizes.clear();
    for (std::uint32_t i = first; i < end; ++i)
      if (inIsland(i)) m_LayoutSizes.push_back(SizeInputs(*m_Nodes[i].rect));
    // Sizes bottom-up (children before parents), then placement top-down.
    for (std::uint32_t i = end; i-- > first;) {
      if (!inIsland(i)) continue;
      forEachPart(i, UIBehaviour::k_LayoutGroupRole, [](UIBehaviour* b) { static_cast<LayoutGroup*>(b)->CalculateLayoutInput(); });
    }
    for (std::uint32_t i = first; i < end; ++i) {
      if (!inIsland(i)) continue;
      // Counts layout nodes per pass: two passes over three nodes add 6.
      ++stats.layoutsRun;
      // Fitters go before groups so that a group on the same node arranges its children within the
      // size just fitted.
      forEachPart(i, UIBehaviour::k_LayoutFitterRole, [](UIBehaviour* b) { static_cast<ContentSizeFitter*>(b)->SetLayout(); });
      forEachPart(i, UIBehaviour::k_LayoutGroupRole, [](UIBehaviour* b) { static_cast<LayoutGroup*>(b)->SetLayout(); });
    }
    bool settled = true;
    std::size_t k = 0;
    // k advances only for island nodes, in the order the sizes were stored. If a fitter took a
    // child from 100 to 140, the sizes differ and another pass lets the group read 140; a layout
    // that was already right ends after one pass.
    for (std::uint32_t i = first; i < end && settled; ++i)
      if (inIsland(i)) settled = SizeInputs(*m_Nodes[i].rect) == m_LayoutSizes[k++];
    if (settled) break;
  }
  m_InLayout = false;
}

// The cheap path for tints, alpha, raycast settings and sorting order. It reads the rectangle and
// clip already in the entry, so WriteEntries must have filled that slot before.
void UiTree::WriteColours(std::uint32_t index, UiSystem::DrawData& data, UiUpdateStats& stats) {
  const Node& node = m_Nodes[index];
  if (node.entryCount == 0) return;
  const Derived& d = node.derived;
  const Batch& batch = m_Batches[node.batch];
  const int sortingOrder = batch.canvas->sortingOrder;
  // A batch starting at 40 and a node offset of 3 give slot 43. The loop then has to meet the
  // graphics in the order Build counted them.
  std::uint32_t slot = batch.firstEntry + node.firstEntry;
  for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p) {
    if (!(m_Parts[p].roles & UIBehaviour::k_GraphicRole)) continue;
    const auto* graphic = static_cast<const Graphic*>(m_Parts[p].behaviour);
    UiDrawEntry& entry = data.entries[slot];
    entry.sortingOrder = sortingOrder;
    data.hitTargets[slot].sortingOrder = sortingOrder;
    entry.groupAlpha = d.groups.alpha;
    entry.color = graphic->DrawColor(d.groups.alpha);
    const ScreenRect hitBounds = entry.clipped ? ScreenRect::Intersect(entry.rect, entry.clipRect) : entry.rect;
    const bool hittable = hitBounds.width > 0.0f && hitBounds.height > 0.0f && graphic->raycastTarget && d.groups.blocksRaycasts;
    // A graphic that cannot be hit still keeps its slot, with an empty box, so the three arrays
    // stay aligned.
    data.hitBoxes[slot] = hittable ? UiHitBox{hitBounds.min(), hitBounds.max()} : UiHitBox{};
    ++slot;
    ++stats.entriesUpdated;
  }
}

// Writes everything about a node's graphics. Graphics on one rectangle share the geometry, so it
// is worked out once before the loop.
void UiTree::WriteEntries(std::uint32_t index, UiSystem::DrawData& data, UiUpdateStats& stats) {
  const Node& node = m_Nodes[index];
  if (node.entryCount == 0) return;
  const Derived& d = node.derived;
  const Batch& batch = m_Batches[node.batch];
  const Placement2D& placement = d.resolved.localToScreen;
  const glm::vec2 lo = d.resolved.rect.min(), hi = d.resolved.rect.max();
  const std::array<glm::vec2, 4> corners{placement.Apply(lo), placement.Apply({lo.x, hi.y}), placement.Apply(hi),
                                         placement.Apply({hi.x, lo.y})};
  // Under rotation any corner can be the outermost one, so all four are compared.
  const ScreenRect bounds = ScreenRect::FromMinMax(glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])),
                                                   glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3])));
  const glm::mat2& m = placement.linear;
  // The root of the area scale, which is the mean of the two axis scales: 2 by 8 gives 4. The
  // absolute value keeps mirrored widgets positive.
  const float pixelScale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
  // m[0] is where the widget's x axis points on screen: (0, 1) gives 90 degrees. A horizontal x
  // axis counts as upright.
  const float rotation = (m[0][1] != 0.0f) ? glm::degrees(std::atan2(m[0][1], m[0][0])) : 0.0f;
  const ScreenRect hitBounds = d.clipped ? ScreenRect::Intersect(bounds, d.clip) : bounds;
  const bool hitArea = hitBounds.width > 0.0f && hitBounds.height > 0.0f;
  const int sortingOrder = batch.canvas->sortingOrder;

  std::uint32_t slot = batch.firstEntry + node.firstEntry;
  for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p) {
    if (!(m_Parts[p].roles & UIBehaviour::k_GraphicRole)) continue;
    const auto* graphic = static_cast<const Graphic*>(m_Parts[p].behaviour);
    UiDrawEntry& entry = data.entries[slot];
    entry.graphic = graphic;
    entry.image = graphic->asImage();
    entry.text = graphic->asText();
    entry.kind = entry.text ? UiDrawEntry::Kind::Text : UiDrawEntry::Kind::Image;
    entry.rect = bounds;
    entry.corners = corners;
    entry.rotation = rotation;
    entry.pixelScale = pixelScale;
    entry.groupAlpha = d.groups.alpha;
    entry.color = graphic->DrawColor(d.groups.alpha);
    entry.clipped = d.clipped;
    entry.clipRect = d.clip;
    entry.canvas = batch.canvas;
    entry.sortingOrder = sortingOrder;
    const bool hittable = hitArea && graphic->raycastTarget && d.groups.blocksRaycasts;
    data.hitBoxes[slot] = hittable ? UiHitBox{hitBounds.min(), hitBounds.max()} : UiHitBox{};
    // The hit box only covers the upright bounds. The inverse placement and the local rectangle
    // allow an exact test when the widget is rotated.
    data.hitTargets[slot] = {placement.Inverse(), d.resolved.rect, graphic, graphic->handle(), &node.rect->entity(),
                             sortingOrder};
    ++slot;
    ++stats.entriesUpdated;
  }
}

}  // namespace host
