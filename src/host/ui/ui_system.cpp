#include "host/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "host/core/engine.h"
#include "host/input/input_system.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_input_module.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"
#include "host/ui/layout/content_size_fitter.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/rect_transform.h"
#include "host/ui/selectable.h"
#include "host/ui/text.h"

namespace host {

struct UiSystem::StackItem {
  RectTransform* rect;
  RectTransform::Resolved resolved;
  CanvasGroupState groups;
  bool clipped;
  ScreenRect clip;
};

UiSystem& UiSystem::Of(Engine& engine) {
  InputSystem::Of(engine);
  return engine.GetOrAddSystem<UiSystem>();
}

UiSystem* UiSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(m_Canvases.begin(), m_Canvases.end(), &canvas) == m_Canvases.end()) m_Canvases.push_back(&canvas);
  m_Changed = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(m_Canvases, &canvas);
  m_Changed = true;
}

void UiSystem::AddEventSystem(EventSystem& system) {
  if (std::find(m_EventSystems.begin(), m_EventSystems.end(), &system) == m_EventSystems.end())
    m_EventSystems.push_back(&system);
}

void UiSystem::RemoveEventSystem(EventSystem& system) { std::erase(m_EventSystems, &system); }

EventSystem* UiSystem::currentEventSystem() const { return m_EventSystems.empty() ? nullptr : m_EventSystems.front(); }

RectTransform* UiSystem::RectTransformOf(const Entity& entity) {
  const ObjectHandle handle = entity.handle();
  if (handle.slot >= m_RectCache.size()) m_RectCache.resize(handle.slot + 1 + handle.slot / 2);
  RectCacheEntry& cached = m_RectCache[handle.slot];
  const std::size_t count = entity.components().size();
  if (cached.entity == handle && cached.componentCount == count && (!cached.pointer || Object::IsLive(cached.rect)))
    return cached.pointer;
  RectTransform* rect = entity.GetComponent<RectTransform>();
  cached = {handle, rect ? rect->handle() : ObjectHandle{}, rect, count};
  return rect;
}

void UiSystem::Rebuild() {
  ++m_RebuildCount;
  m_Changed = false;
  m_DrawList.clear();
  m_Batches.clear();
  m_Targets.clear();

  m_SortedRoots.clear();
  for (Canvas* canvas : m_Canvases)
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) m_SortedRoots.push_back(canvas);
  // Insertion sort: stable, allocation-free, and there are only a few root canvases.
  for (std::size_t i = 1; i < m_SortedRoots.size(); ++i)
    for (std::size_t j = i; j > 0 && m_SortedRoots[j - 1]->sortingOrder > m_SortedRoots[j]->sortingOrder; --j)
      std::swap(m_SortedRoots[j - 1], m_SortedRoots[j]);

  for (Canvas* canvas : m_SortedRoots) RunLayout(canvas->rectTransform());
  for (Canvas* canvas : m_SortedRoots) {
    UiCanvasBatch batch{.canvas = canvas, .sortingOrder = canvas->sortingOrder, .scaleFactor = canvas->scaleFactor(),
                        .firstEntry = static_cast<std::uint32_t>(m_DrawList.size())};
    Walk(canvas->rectTransform(), *canvas);
    batch.entryCount = static_cast<std::uint32_t>(m_DrawList.size()) - batch.firstEntry;
    m_Batches.push_back(batch);
  }
  // Colours last: a selectable may tint a graphic that the walk met before it.
  for (UiDrawEntry& entry : m_DrawList) entry.color = entry.graphic->DrawColor(entry.groupAlpha);
}

void UiSystem::RunLayout(RectTransform& root) {
  m_LayoutOrder.clear();
  m_Stack.clear();
  m_Stack.push_back({&root, {}, {}, false, {}});
  while (!m_Stack.empty()) {
    RectTransform* rect = m_Stack.back().rect;
    m_Stack.pop_back();
    for (UIBehaviour* part : rect->uiBehaviours()) {
      if ((part->uiRoles() & (UIBehaviour::k_LayoutGroupRole | UIBehaviour::k_LayoutFitterRole)) && part->isActiveAndEnabled()) {
        m_LayoutOrder.push_back(rect);
        break;
      }
    }
    const auto& children = rect->entity().transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Entity& child = (*it)->entity();
      if (!child.activeSelf()) continue;
      if (RectTransform* childRect = RectTransformOf(child)) m_Stack.push_back({childRect, {}, {}, false, {}});
    }
  }
  if (m_LayoutOrder.empty()) return;
  // Sizes bottom-up (children before parents), then placement top-down.
  for (auto it = m_LayoutOrder.rbegin(); it != m_LayoutOrder.rend(); ++it)
    for (UIBehaviour* part : (*it)->uiBehaviours())
      if ((part->uiRoles() & UIBehaviour::k_LayoutGroupRole) && part->isActiveAndEnabled())
        static_cast<LayoutGroup*>(part)->CalculateLayoutInput();
  for (RectTransform* rect : m_LayoutOrder) {
    for (UIBehaviour* part : rect->uiBehaviours())
      if ((part->uiRoles() & UIBehaviour::k_LayoutFitterRole) && part->isActiveAndEnabled())
        static_cast<ContentSizeFitter*>(part)->SetLayout();
    for (UIBehaviour* part : rect->uiBehaviours())
      if ((part->uiRoles() & UIBehaviour::k_LayoutGroupRole) && part->isActiveAndEnabled())
        static_cast<LayoutGroup*>(part)->SetLayout();
  }
}

void UiSystem::Walk(RectTransform& root, const Canvas& canvas) {
  m_Stack.clear();
  m_Stack.push_back({&root, root.ResolveAsRoot(), {}, false, {}});
  while (!m_Stack.empty()) {
    StackItem item = m_Stack.back();
    m_Stack.pop_back();
    RectTransform& rect = *item.rect;
    const auto& parts = rect.uiBehaviours();
    const Placement2D& placement = item.resolved.localToScreen;
    const glm::vec2 lo = item.resolved.rect.min(), hi = item.resolved.rect.max();
    const std::array<glm::vec2, 4> corners{placement.Apply(lo), placement.Apply({lo.x, hi.y}), placement.Apply(hi),
                                           placement.Apply({hi.x, lo.y})};
    glm::vec2 boundsLo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    glm::vec2 boundsHi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    const ScreenRect bounds = ScreenRect::FromMinMax(boundsLo, boundsHi);

    bool hidden = false;
    for (UIBehaviour* part : parts) {
      const unsigned roles = part->uiRoles();
      if ((roles & UIBehaviour::k_CanvasRole) && part != &canvas && !part->enabled()) hidden = true;
      if ((roles & UIBehaviour::k_CanvasGroupRole) && part->enabled())
        item.groups = item.groups.With(*static_cast<const CanvasGroup*>(part));
      if ((roles & UIBehaviour::k_ClipRole) && part->enabled()) {
        item.clip = item.clipped ? ScreenRect::Intersect(item.clip, bounds) : bounds;
        item.clipped = true;
      }
    }
    if (hidden) continue;

    const glm::mat2& m = placement.linear;
    const float pixelScale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
    const float rotation = (m[0][1] != 0.0f) ? glm::degrees(std::atan2(m[0][1], m[0][0])) : 0.0f;
    for (UIBehaviour* part : parts) {
      const unsigned roles = part->uiRoles();
      if ((roles & UIBehaviour::k_SelectableRole) && part->isActiveAndEnabled()) {
        auto* selectable = static_cast<Selectable*>(part);
        selectable->m_GroupsAllowInteraction = item.groups.interactable;
        selectable->ApplyTint();
      }
      if (!(roles & UIBehaviour::k_GraphicRole) || !part->isActiveAndEnabled()) continue;
      const auto* graphic = static_cast<const Graphic*>(part);
      UiDrawEntry& entry = m_DrawList.emplace_back();
      entry.graphic = graphic;
      entry.image = graphic->asImage();
      entry.text = graphic->asText();
      entry.kind = entry.text ? UiDrawEntry::Kind::Text : UiDrawEntry::Kind::Image;
      entry.rect = bounds;
      entry.corners = corners;
      entry.rotation = rotation;
      entry.pixelScale = pixelScale;
      entry.groupAlpha = item.groups.alpha;
      entry.clipped = item.clipped;
      entry.clipRect = item.clip;
      entry.canvas = &canvas;
      entry.sortingOrder = canvas.sortingOrder;
      if (graphic->raycastTarget && item.groups.blocksRaycasts) {
        const ScreenRect hitBounds = item.clipped ? ScreenRect::Intersect(bounds, item.clip) : bounds;
        if (hitBounds.width > 0.0f && hitBounds.height > 0.0f)
          m_Targets.push_back({graphic, graphic->handle(), &rect.entity(), placement.Inverse(), item.resolved.rect,
                               hitBounds, canvas.sortingOrder});
      }
    }

    const auto& children = rect.entity().transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Entity& child = (*it)->entity();
      if (!child.activeSelf()) continue;
      RectTransform* childRect = RectTransformOf(child);
      if (!childRect) continue;
      m_Stack.push_back({childRect, childRect->ResolveUnder(item.resolved), item.groups, item.clipped, item.clip});
    }
  }
}

bool UiSystem::TargetIsLive(const RaycastTarget& target) const {
  return Object::IsLive(target.handle) && target.graphic->isActiveAndEnabled();
}

int UiSystem::RaycastAll(glm::vec2 p, std::vector<RaycastResult>& results) const {
  results.clear();
  int depth = 0;
  for (auto it = m_Targets.rbegin(); it != m_Targets.rend(); ++it) {
    if (!it->bounds.Contains(p) || !it->localRect.Contains(it->screenToLocal.Apply(p)) || !TargetIsLive(*it)) continue;
    RaycastResult hit;
    hit.entity = it->entity;
    hit.graphic = const_cast<Graphic*>(it->graphic);
    hit.screenPosition = p;
    hit.depth = depth++;
    hit.sortingOrder = it->sortingOrder;
    results.push_back(hit);
  }
  return depth;
}

RaycastResult UiSystem::Raycast(glm::vec2 p) const {
  for (auto it = m_Targets.rbegin(); it != m_Targets.rend(); ++it) {
    if (!it->bounds.Contains(p) || !it->localRect.Contains(it->screenToLocal.Apply(p)) || !TargetIsLive(*it)) continue;
    RaycastResult hit;
    hit.entity = it->entity;
    hit.graphic = const_cast<Graphic*>(it->graphic);
    hit.screenPosition = p;
    hit.sortingOrder = it->sortingOrder;
    return hit;
  }
  return {};
}

void UiSystem::BeginFrame() {
  // Presses, releases and scrolls act on the interface as it is now (end-of-frame changes included);
  // hovering uses the interface as last drawn, so a moving mouse costs no rebuild.
  const InputSystem* input = engine().GetSystem<InputSystem>();
  bool acts = false;
  if (input) {
    acts = input->mouseScrollDelta() != glm::vec2(0.0f);
    for (int b = 0; b < k_MouseButtonCount && !acts; ++b) acts = input->GetMouseButtonDown(b) || input->GetMouseButtonUp(b);
    for (const Touch& touch : input->touches())
      acts = acts || touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  }
  if (m_Changed || acts) Rebuild();
  EventSystem* events = currentEventSystem();
  if (!events || !events->isActiveAndEnabled()) return;
  PointerInputModule* module = events->currentInputModule();
  if (module && module->isActiveAndEnabled()) DispatchGuarded(module, "pointer input", [module] { module->Process(); });
}

void UiSystem::LateUpdate(float) { Rebuild(); }

}  // namespace host
