#pragma once
// UiSystem: the engine's interface as a flat, ordered list, rebuilt once per frame after LateUpdate,
// and again before pointer processing in frames where widgets were enabled, disabled, created or
// destroyed since, or a pointer is pressed, released or scrolled (so a click acts on the interface as
// it is; a moving mouse hovers over the interface as last drawn). Create it with UiSystem::Of, which
// makes sure input is read before pointers are processed. A rebuild runs
// the layout (layout groups, content size fitters), computes every rectangle on screen, applies
// the selectables' tints and the canvas groups, and writes:
//  - drawList(): what the client draws, in draw order (root canvases by sorting order, then
//    hierarchy order, depth first: later entries on top), with final screen geometry and colours;
//  - the raycast targets the event system hit-tests, topmost last.
// The entries point at the widgets; they are valid until the next rebuild (the client draws right
// after LateUpdate, in the same frame).
//
// Screen space is pixels with the origin at the bottom-left, y up (ScreenRect::FlippedY converts).

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/color.h"
#include "host/core/engine_system.h"
#include "host/core/ref.h"
#include "host/ui/events/pointer_event_data.h"
#include "host/ui/ui_types.h"

namespace host {

class Canvas;
class EventSystem;
class Graphic;
class Image;
class Text;
class Entity;
class RectTransform;
class LayoutGroup;
class ContentSizeFitter;

struct UiDrawEntry {
  enum class Kind : std::uint8_t { Image, Text };
  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // set for Kind::Image
  const Text* text = nullptr;    // set for Kind::Text
  ScreenRect rect;               // the screen rectangle (the corners' bounds when rotated)
  std::array<glm::vec2, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
  float rotation = 0.0f;         // degrees counter-clockwise (0 for upright widgets)
  float pixelScale = 1.0f;       // screen pixels per unit of the widget (font size × this = pixels)
  Color color;                   // color × tint, alpha also × canvas-group alpha
  float groupAlpha = 1.0f;       // the canvas groups' alpha alone
  bool clipped = false;          // under a RectMask2D: draw only inside clipRect
  ScreenRect clipRect;
  const Canvas* canvas = nullptr;  // the root canvas
  int sortingOrder = 0;
};

struct UiCanvasBatch {
  const Canvas* canvas = nullptr;  // a root canvas
  int sortingOrder = 0;
  float scaleFactor = 1.0f;
  std::uint32_t firstEntry = 0, entryCount = 0;
};

class UiSystem final : public EngineSystem {
 public:
  // Creates the input system first when needed, so input is read before pointers are processed.
  static UiSystem& Of(Engine& engine);
  // The current engine's UI system, or null when no widget was ever created in it.
  static UiSystem* Find();

  // Lays out and flattens the interface now.
  void Rebuild();
  // Widgets were enabled, disabled, created or destroyed: rebuild before the next hit test.
  void MarkChanged() { m_Changed = true; }

  const std::vector<UiDrawEntry>& drawList() const { return m_DrawList; }
  const std::vector<UiCanvasBatch>& canvasBatches() const { return m_Batches; }
  std::uint64_t rebuildCount() const { return m_RebuildCount; }

  // Every raycast target under a point, topmost first; returns the count. Destroyed and
  // deactivated widgets since the last rebuild are skipped.
  int RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
  // The topmost raycast target under a point (invalid when none).
  RaycastResult Raycast(glm::vec2 screenPoint) const;
  std::size_t raycastTargetCount() const { return m_Targets.size(); }

  EventSystem* currentEventSystem() const;

  // The RectTransform of an entity (or null), remembered per entity so the per-frame walk does not
  // search components: the answer is re-checked when the entity's component count changes or the
  // remembered RectTransform is destroyed.
  RectTransform* RectTransformOf(const Entity& entity);

  void BeginFrame() override;
  void LateUpdate(float deltaTime) override;
  void OnSceneUnloaded() override { m_Changed = true; }

 private:
  friend class Canvas;
  friend class EventSystem;
  struct RaycastTarget {
    const Graphic* graphic;
    ObjectHandle handle;
    Entity* entity;
    Placement2D screenToLocal;
    ScreenRect localRect;
    ScreenRect bounds;  // screen rectangle, clipped
    int sortingOrder;
  };
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(EventSystem& system);
  void RunLayout(RectTransform& root);
  void Walk(RectTransform& root, const Canvas& canvas);
  bool TargetIsLive(const RaycastTarget& target) const;

  struct RectCacheEntry {
    ObjectHandle entity;
    ObjectHandle rect;
    RectTransform* pointer = nullptr;
    std::size_t componentCount = 0;
  };
  std::vector<RectCacheEntry> m_RectCache;  // by entity slot
  std::vector<Canvas*> m_Canvases;  // enabled canvases, in enable order
  std::vector<EventSystem*> m_EventSystems;
  std::vector<UiDrawEntry> m_DrawList;
  std::vector<UiCanvasBatch> m_Batches;
  std::vector<RaycastTarget> m_Targets;
  std::vector<Canvas*> m_SortedRoots;
  std::vector<LayoutGroup*> m_LayoutGroups;
  std::vector<ContentSizeFitter*> m_Fitters;
  std::vector<RectTransform*> m_LayoutOrder;
  struct StackItem;
  std::vector<StackItem> m_Stack;
  bool m_Changed = true;
  std::uint64_t m_RebuildCount = 0;
};

}  // namespace host
