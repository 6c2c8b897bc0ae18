/*
 * Keeps one tree for each root canvas and flattens the trees into shared arrays of entries, hit
 * boxes and hit targets in draw order, which raycasts read from back to front. The Mark methods
 * only set flags; Update does the work, in a fixed order: match trees to canvases, rebuild or
 * sweep each, repack the arrays if needed, then let the trees write their entries. BeginFrame
 * updates only for pending shape changes or acting input before it runs the input module, while
 * LateUpdate advances fades and then updates.
 */
#include "host/ui/ui_system.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "host/ui/canvas.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/execute_events.h"
#include "host/ui/events/pointer_input_module.h"
#include "host/ui/graphic.h"
#include "host/ui/rect_transform.h"
#include "host/ui/selectable.h"
#include "host/ui/text.h"
#include "host/ui/ui_tree.h"

namespace host {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(Engine& engine) {
  InputSystem::Of(engine);
  return engine.GetOrAddSystem<UiSystem>();
}

UiSystem* UiSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Registration

void UiSystem::AddCanvas(Canvas& canvas) {
  const auto known = std::find_if(m_Canvases.begin(), m_Canvases.end(), [&](const CanvasRecord& r) { return r.canvas == &canvas; });
  // A canvas already listed keeps its order number; one removed and added again gets a new, higher
  // one. It counts as no root until SyncTrees looks at it.
  if (known == m_Canvases.end()) m_Canvases.push_back({&canvas, canvas.transform().worldVersion(), m_NextCanvasOrder++, false});
  m_CanvasesChanged = m_ShapePending = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(m_Canvases, [&](const CanvasRecord& r) { return r.canvas == &canvas; });
  m_CanvasesChanged = m_ShapePending = true;
}

void UiSystem::AddEventSystem(EventSystem& system) {
  if (std::find(m_EventSystems.begin(), m_EventSystems.end(), &system) == m_EventSystems.end())
    m_EventSystems.push_back(&system);
}

void UiSystem::RemoveEventSystem(EventSystem& system) { std::erase(m_EventSystems, &system); }

EventSystem* UiSystem::currentEventSystem() const { return m_EventSystems.empty() ? nullptr : m_EventSystems.front(); }

void UiSystem::AddSelectable(Selectable& selectable) {
  // The index stored in the selectable makes this check and the removal constant-time. It may be
  // unset or outdated, so it counts only if the slot really holds this selectable.
  if (selectable.m_SelectableIndex < m_Selectables.size() && m_Selectables[selectable.m_SelectableIndex] == &selectable) return;
  selectable.m_SelectableIndex = static_cast<std::uint32_t>(m_Selectables.size());
  m_Selectables.push_back(&selectable);
}

void UiSystem::RemoveSelectable(Selectable& selectable) {
  const std::uint32_t index = selectable.m_SelectableIndex;
  if (index >= m_Selectables.size() || m_Selectables[index] != &selectable) return;
  // Fills the gap with the last element instead of shifting the rest: removing B from A, B, C
  // leaves A, C, and C takes index 1.
  m_Selectables[index] = m_Selectables.back();
  m_Selectables[index]->m_SelectableIndex = index;
  m_Selectables.pop_back();
  // Must follow the reassignment above, which writes a valid index back into this same selectable
  // when it was the last element.
  selectable.m_SelectableIndex = ~0u;
}

void UiSystem::AddFade(Graphic& graphic) { m_Fades.emplace_back(&graphic); }

RectTransform* UiSystem::RectTransformOf(const Entity& entity) {
  const ObjectHandle handle = entity.handle();
  // Grows by half beyond what is needed, so slot 10 resizes to 16 and rising slots do not resize
  // each time.
  if (handle.slot >= m_RectCache.size()) m_RectCache.resize(handle.slot + 1 + handle.slot / 2);
  RectCacheEntry& cached = m_RectCache[handle.slot];
  const std::size_t count = entity.components().size();
  // An entry holds while the slot belongs to the same entity, its component count is unchanged and
  // the cached rectangle is still live. A missing rectangle is remembered too, as a null pointer.
  if (cached.entity == handle && cached.componentCount == count && (!cached.pointer || Object::IsLive(cached.rect)))
    return cached.pointer;
  RectTransform* rect = entity.GetComponent<RectTransform>();
  cached = {handle, rect ? rect->handle() : ObjectHandle{}, rect, count};
  return rect;
}

// ---------------------------------------------------------------------------------------------
// Change marks

UiTree* UiSystem::TreeOf(const RectTransform& rect) const {
  // The rectangle remembers its system, tree and node, but the tree may have been replaced since,
  // so each is checked before use. Callers may use m_UiNode once this returns a tree.
  if (rect.m_UiSystem != this || rect.m_UiTree >= m_Trees.size()) return nullptr;
  UiTree* tree = m_Trees[rect.m_UiTree].get();
  return tree && tree->NodeOf(rect) != UiTree::k_None ? tree : nullptr;
}

bool UiSystem::IsDrawn(const RectTransform& rect) const {
  const UiTree* tree = TreeOf(rect);
  return tree && !tree->IsHidden(rect.m_UiNode);
}

void UiSystem::MarkChanged() {
  for (const auto& tree : m_Trees)
    if (tree) tree->MarkShape();
  m_CanvasesChanged = m_ShapePending = true;
}

// An entity just added has no node in a tree yet, so the search climbs to an ancestor that has one
// and marks that tree. The pending flag is set even when none is found, which makes the next
// BeginFrame update.
void UiSystem::MarkShapeChanged(const Entity& entity) {
  m_ShapePending = true;
  // The tree of the nearest rectangle, from the entity up, that is drawn.
  for (const Transform* t = &entity.transform(); t != nullptr; t = t->parent()) {
    const RectTransform* rect = RectTransformOf(t->entity());
    if (!rect) continue;
    if (UiTree* tree = TreeOf(*rect)) {
      tree->MarkShape();
      return;
    }
  }
}

void UiSystem::MarkRectChanged(const RectTransform& rect) {
  if (UiTree* tree = TreeOf(rect)) tree->MarkRectChanged(rect.m_UiNode);
}

void UiSystem::MarkRectDestroyed(const RectTransform& rect) {
  if (UiTree* tree = TreeOf(rect)) tree->MarkShape();
}

void UiSystem::MarkEntriesChanged(const RectTransform& rect) {
  if (UiTree* tree = TreeOf(rect)) tree->MarkNode(rect.m_UiNode, UiTree::k_Entries);
}

// ---------------------------------------------------------------------------------------------
// Updating

void UiSystem::Rebuild() { Update(); }

void UiSystem::Update() {
  ++m_RebuildCount;
  m_Stats = {};
  // Cleared before the work starts, so a shape change marked during this update stays pending for
  // the next one.
  m_ShapePending = false;
  const glm::ivec2 screen(Screen::width(), Screen::height());
  const bool screenChanged = screen != m_ScreenSize;
  m_ScreenSize = screen;
  const bool measurerChanged = Text::measurerVersion() != m_MeasurerVersion;
  m_MeasurerVersion = Text::measurerVersion();

  SyncTrees();
  for (const auto& tree : m_Trees) {
    if (!tree) continue;
    // A failed sweep becomes a shape change, which the next check turns into a rebuild in this
    // same pass.
    if (!tree->shapeChanged() && !tree->Sweep()) tree->MarkShape();
    if (tree->shapeChanged()) {
      tree->Build();
      ++m_Stats.treesRebuilt;
      m_NeedsRepack = true;
      // A rebuilt tree starts afresh, so the narrower marks below are for trees that were kept.
      continue;
    }
    if (screenChanged) tree->MarkRoot();
    if (measurerChanged) tree->MarkAllIslands();
    if (tree->TakeSortingChanged()) {
      tree->MarkAllEntries();
      m_NeedsRepack = true;
    }
  }
  // Comes before the trees update because it assigns the offsets at which they write their
  // entries.
  if (m_NeedsRepack) Repack();
  for (const auto& tree : m_Trees)
    if (tree) tree->Update(m_Data, m_Stats);
  // Repack leaves a placeholder of 1 here. The real factors are copied after the trees have
  // updated; both lists share the same order, so one index serves both.
  for (std::size_t i = 0; i < m_Batches.size(); ++i) m_Batches[i].scaleFactor = m_BatchOrder[i].tree->canvas().scaleFactor();
}

// Root canvases get a tree each; a canvas that stopped being a root (or was disabled) loses its.
void UiSystem::SyncTrees() {
  // An added or removed canvas forces a fresh look at every record; otherwise only canvases whose
  // transform version moved are asked whether they are roots.
  bool changed = m_CanvasesChanged;
  m_CanvasesChanged = false;
  for (CanvasRecord& record : m_Canvases) {
    const std::uint64_t version = record.canvas->transform().worldVersion();
    if (!changed && version == record.transformVersion) continue;
    record.transformVersion = version;
    const bool root = record.canvas->isRootCanvas();
    if (root != record.root || changed) changed = true;
    record.root = root;
  }
  if (!changed) return;
  for (auto& tree : m_Trees) {
    if (!tree) continue;
    const auto record = std::find_if(m_Canvases.begin(), m_Canvases.end(),
                                     [&](const CanvasRecord& r) { return r.canvas == &tree->canvas(); });
    if (record == m_Canvases.end() || !record->root) {
      // Empties the slot without erasing it, because rectangles store their tree's index and later
      // trees must not shift.
      tree.reset();
      m_NeedsRepack = true;
    }
  }
  for (const CanvasRecord& record : m_Canvases) {
    if (!record.root) continue;
    const bool hasTree =
        std::any_of(m_Trees.begin(), m_Trees.end(), [&](const auto& tree) { return tree && &tree->canvas() == record.canvas; });
    if (hasTree) continue;
    // Reuses the first empty slot: with trees in slots 0 and 2, a new one goes to slot 1. If none
    // is empty, the search yields the size and a slot is appended.
    auto slot = static_cast<std::uint32_t>(std::find(m_Trees.begin(), m_Trees.end(), nullptr) - m_Trees.begin());
    if (slot == m_Trees.size()) m_Trees.emplace_back();
    m_Trees[slot] = std::make_unique<UiTree>(*this, *record.canvas, slot, record.order);
    m_NeedsRepack = true;
  }
}

// Lays the batches out in draw order: by sorting order, then root canvases in enable order, then
// the nested sorting canvases of a tree in hierarchy order. Entries of trees built since the last
// repack are written by their update pass; the others are copied over.
void UiSystem::Repack() {
  m_NeedsRepack = false;
  m_BatchOrder.clear();
  for (const auto& tree : m_Trees)
    if (tree)
      for (std::uint32_t b = 0; b < tree->batches().size(); ++b) m_BatchOrder.push_back({tree.get(), b});
  // Batch index is the last tie-breaker, which keeps the batches of one tree in their own order.
  const auto before = [](const BatchRef& a, const BatchRef& b) {
    const int orderA = a.tree->batches()[a.batch].canvas->sortingOrder;
    const int orderB = b.tree->batches()[b.batch].canvas->sortingOrder;
    if (orderA != orderB) return orderA < orderB;
    if (a.tree->order() != b.tree->order()) return a.tree->order() < b.tree->order();
    return a.batch < b.batch;
  };
  // Insertion sort: allocation-free, and there are only a few batches.
  for (std::size_t i = 1; i < m_BatchOrder.size(); ++i)
    for (std::size_t j = i; j > 0 && before(m_BatchOrder[j], m_BatchOrder[j - 1]); --j)
      std::swap(m_BatchOrder[j - 1], m_BatchOrder[j]);

  std::size_t total = 0;
  for (const BatchRef& ref : m_BatchOrder) total += ref.tree->batches()[ref.batch].entryCount;
  m_Spare.entries.resize(total);
  m_Spare.hitBoxes.resize(total);
  m_Spare.hitTargets.resize(total);
  m_Batches.clear();
  std::uint32_t offset = 0;
  for (const BatchRef& ref : m_BatchOrder) {
    UiTree::Batch& batch = ref.tree->batches()[ref.batch];
    // A freshly built tree has nothing to carry over from the old arrays.
    if (!ref.tree->fresh()) {
      std::copy_n(m_Data.entries.begin() + batch.firstEntry, batch.entryCount, m_Spare.entries.begin() + offset);
      std::copy_n(m_Data.hitBoxes.begin() + batch.firstEntry, batch.entryCount, m_Spare.hitBoxes.begin() + offset);
      std::copy_n(m_Data.hitTargets.begin() + batch.firstEntry, batch.entryCount, m_Spare.hitTargets.begin() + offset);
    }
    // The copies above read from the old offset, so it may be replaced only now. Batches of 3, 2
    // and 4 entries get offsets 0, 3 and 5.
    batch.firstEntry = offset;
    m_Batches.push_back({batch.canvas, batch.canvas->sortingOrder, 1.0f, offset, batch.entryCount});
    offset += batch.entryCount;
  }
  // The old arrays become the spare ones, so their storage is reused by the next repack.
  std::swap(m_Data, m_Spare);
}

void UiSystem::AdvanceFades() {
  const TimeState& time = engine().time();
  for (std::size_t i = 0; i < m_Fades.size();) {
    Graphic* graphic = m_Fades[i].Get();
    if (graphic && graphic->AdvanceFades(time.unscaledDeltaTime, time.deltaTime)) {
      ++i;
      continue;
    }
    // A finished fade or a vanished graphic is replaced by the last element. The index stays put,
    // so the element moved here gets its turn as well.
    m_Fades[i] = m_Fades.back();
    m_Fades.pop_back();
  }
}

// ---------------------------------------------------------------------------------------------
// Hit testing

bool UiSystem::TargetIsLive(std::size_t index) const {
  const UiHitTarget& target = m_Data.hitTargets[index];
  // The arrays date from the last update and the graphic may have been destroyed since, so the
  // handle is checked before the pointer is followed.
  return Object::IsLive(target.handle) && target.graphic->isActiveAndEnabled();
}

std::size_t UiSystem::raycastTargetCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_Data.hitBoxes.begin(), m_Data.hitBoxes.end(), [](const UiHitBox& box) { return box.hittable(); }));
}

int UiSystem::RaycastAll(glm::vec2 p, std::vector<RaycastResult>& results) const {
  results.clear();
  int depth = 0;
  // Later entries are drawn on top, so walking backwards yields the topmost hit first, with depth
  // 0. Testing before decrementing lets the unsigned index handle an empty array.
  for (std::size_t i = m_Data.hitBoxes.size(); i-- > 0;) {
    if (!m_Data.hitBoxes[i].Contains(p)) continue;
    const UiHitTarget& target = m_Data.hitTargets[i];
    // The hit box is only a first filter. The point is then taken into the graphic's own space,
    // where its rectangle decides.
    if (!target.localRect.Contains(target.screenToLocal.Apply(p)) || !TargetIsLive(i)) continue;
    RaycastResult hit;
    hit.entity = target.entity;
    hit.graphic = const_cast<Graphic*>(target.graphic);
    hit.screenPosition = p;
    hit.depth = depth++;
    hit.sortingOrder = target.sortingOrder;
    results.push_back(hit);
  }
  return depth;
}

// Applies the same tests as RaycastAll and must stay in step with it, but stops at the topmost hit
// and needs no result list.
RaycastResult UiSystem::Raycast(glm::vec2 p) const {
  for (std::size_t i = m_Data.hitBoxes.size(); i-- > 0;) {
    if (!m_Data.hitBoxes[i].Contains(p)) continue;
    const UiHitTarget& target = m_Data.hitTargets[i];
    if (!target.localRect.Contains(target.screenToLocal.Apply(p)) || !TargetIsLive(i)) continue;
    RaycastResult hit;
    hit.entity = target.entity;
    hit.graphic = const_cast<Graphic*>(target.graphic);
    hit.screenPosition = p;
    hit.sortingOrder = target.sortingOrder;
    return hit;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Frame hooks

void UiSystem::BeginFrame() {
  // Presses, releases and scrolls act on the interface as it is now (end-of-frame changes included);
  // hovering uses the interface as last drawn, so a moving mouse costs no update.
  const InputSystem* input = engine().GetSystem<InputSystem>();
  bool acts = false;
  if (input) {
    acts = input->mouseScrollDelta() != glm::vec2(0.0f);
    for (int b = 0; b < k_MouseButtonCount && !acts; ++b) acts = input->GetMouseButtonDown(b) || input->GetMouseButtonUp(b);
    for (const Touch& touch : input->touches())
      acts = acts || touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  }
  if (m_ShapePending || acts) Update();
  EventSystem* events = currentEventSystem();
  // Only the event system registered first is considered; while it is disabled, no other takes
  // over.
  if (!events || !events->isActiveAndEnabled()) return;
  PointerInputModule* module = events->currentInputModule();
  if (module && module->isActiveAndEnabled()) DispatchGuarded(module, "pointer input", [module] { module->Process(); });
}

void UiSystem::LateUpdate(float) {
  // Fades move first, so the update that follows works with this frame's alpha.
  AdvanceFades();
  Update();
}

}  // namespace host
