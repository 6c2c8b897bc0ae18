#pragma once
// UiSystem: the engine's interface as a flat, ordered list that the client draws and the event
// system hit-tests. It is retained: built once, then kept up to date from what changed, so a still
// screen costs almost nothing and a change costs in proportion to the part of the interface it
// touches (a tinted button: its own entries; a moved panel: the panel and what lies on it).
//
// When: the interface is brought up to date after LateUpdate (what the client draws), and before
// pointer processing in frames where a pointer is pressed, released or scrolled, or widgets were
// enabled, disabled, created or destroyed since (so a click acts on the interface as it is; a
// moving mouse hovers over the interface as last drawn). Create it with UiSystem::Of, which makes
// sure input is read before pointers are processed.
//
// How changes are found (ui_tree.h has the details):
//  - RectTransform setters and graphic tints tell the system which rectangle changed;
//  - parts enabled, disabled, added or destroyed rebuild their root canvas's tree;
//  - the plain fields game code writes (colours, canvas groups, layout settings, the texts that
//    size a layout, canvas settings), the Transform's scale and rotation and the hierarchy itself
//    (children added, removed, reordered, activated) are compared once per update with what was
//    last used: one short pass over contiguous records;
//  - layouts are redone only where their inputs changed.
//
// Output:
//  - drawList(): what the client draws, in draw order (canvases by sorting order, then hierarchy
//    order, depth first: later entries on top), with final screen geometry and colours;
//  - canvasBatches(): the runs of drawList() that belong to one sorting canvas;
//  - the raycast targets the event system hit-tests, topmost last.
// The entries point at the widgets; they are valid until the next update (the client draws right
// after LateUpdate, in the same frame).
//
// Screen space is pixels with the origin at the bottom-left, y up (ScreenRect::FlippedY converts).

#include <array>
#include <cstdint>
#include <memory>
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
class Selectable;
class UiTree;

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
  // The canvas the entry is sorted with: its root canvas, or the nested canvas above it that
  // overrides sorting.
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
};

struct UiCanvasBatch {
  const Canvas* canvas = nullptr;  // a root canvas, or a nested canvas that overrides sorting
  int sortingOrder = 0;
  float scaleFactor = 1.0f;        // of the root canvas
  std::uint32_t firstEntry = 0, entryCount = 0;
};

// What the last update did (for benchmarks, tests and the inspector).
struct UiUpdateStats {
  std::uint32_t treesRebuilt = 0;    // root canvases whose tree was built anew
  std::uint32_t nodesUpdated = 0;    // rectangles whose placement was recomputed
  std::uint32_t entriesUpdated = 0;  // draw entries rewritten
  std::uint32_t layoutsRun = 0;      // layout groups and fitters laid out again
};

// The screen box a draw entry is hit in, clipped (internal); an empty box (lo > hi) is never hit.
struct UiHitBox {
  glm::vec2 lo{1.0f}, hi{0.0f};
  bool Contains(glm::vec2 p) const { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; }
  bool hittable() const { return lo.x <= hi.x; }
};

// One raycast target per draw entry (internal to the UI system and its trees).
struct UiHitTarget {
  Placement2D screenToLocal;
  ScreenRect localRect;
  const Graphic* graphic = nullptr;
  ObjectHandle handle;
  Entity* entity = nullptr;
  int sortingOrder = 0;
};

class UiSystem final : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  // Creates the input system first when needed, so input is read before pointers are processed.
  static UiSystem& Of(Engine& engine);
  // The current engine's UI system, or null when no widget was ever created in it.
  static UiSystem* Find();

  // Brings the interface up to date now (only what changed is redone).
  void Rebuild();
  // Forgets what was built: the next update builds every tree anew.
  void MarkChanged();

  const std::vector<UiDrawEntry>& drawList() const { return m_Data.entries; }
  const std::vector<UiCanvasBatch>& canvasBatches() const { return m_Batches; }
  // How many times the interface was brought up to date, and what the last time did.
  std::uint64_t rebuildCount() const { return m_RebuildCount; }
  const UiUpdateStats& lastUpdateStats() const { return m_Stats; }

  // Every raycast target under a point, topmost first; returns the count. Destroyed and
  // deactivated widgets since the last update are skipped.
  int RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
  // The topmost raycast target under a point (invalid when none).
  RaycastResult Raycast(glm::vec2 screenPoint) const;
  std::size_t raycastTargetCount() const;

  EventSystem* currentEventSystem() const;
  // The enabled selectables (navigation searches them).
  const std::vector<Selectable*>& selectables() const { return m_Selectables; }
  // Whether a rectangle is part of the interface as last updated (under an enabled canvas, not
  // under a hidden nested canvas).
  bool IsDrawn(const RectTransform& rect) const;

  // The RectTransform of an entity (or null), remembered per entity so walks do not search
  // components: the answer is re-checked when the entity's component count changes or the
  // remembered RectTransform is destroyed.
  RectTransform* RectTransformOf(const Entity& entity);

  void BeginFrame() override;
  void LateUpdate(float deltaTime) override;
  void OnSceneUnloaded() override { MarkChanged(); }

  // Told by the widgets (not for game code).
  void MarkShapeChanged(const Entity& entity);  // parts came, went, were enabled or disabled
  void MarkRectChanged(const RectTransform& rect);
  void MarkRectDestroyed(const RectTransform& rect);
  void MarkEntriesChanged(const RectTransform& rect);  // a graphic's tint
  void AddFade(Graphic& graphic);
  void AddSelectable(Selectable& selectable);
  void RemoveSelectable(Selectable& selectable);

  // The draw data the trees write into (internal).
  struct DrawData {
    std::vector<UiDrawEntry> entries;
    std::vector<UiHitBox> hitBoxes;
    std::vector<UiHitTarget> hitTargets;
  };

 private:
  friend class Canvas;
  friend class EventSystem;
  friend class UiTree;
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(EventSystem& system);
  void Update();
  void SyncTrees();
  void Repack();
  void AdvanceFades();
  UiTree* TreeOf(const RectTransform& rect) const;
  bool TargetIsLive(std::size_t index) const;

  struct RectCacheEntry {
    ObjectHandle entity;
    ObjectHandle rect;
    RectTransform* pointer = nullptr;
    std::size_t componentCount = 0;
  };
  struct CanvasRecord {
    Canvas* canvas;
    std::uint64_t transformVersion;
    std::uint64_t order;  // enable order, for stable sorting
    bool root;
  };
  std::vector<RectCacheEntry> m_RectCache;  // by entity slot
  std::vector<CanvasRecord> m_Canvases;     // enabled canvases
  std::vector<std::unique_ptr<UiTree>> m_Trees;  // by slot; null slots are free
  std::vector<EventSystem*> m_EventSystems;
  std::vector<Selectable*> m_Selectables;
  std::vector<Ref<Graphic>> m_Fades;
  std::vector<UiCanvasBatch> m_Batches;
  DrawData m_Data, m_Spare;  // m_Spare: the buffers a repack writes into
  struct BatchRef {
    UiTree* tree;
    std::uint32_t batch;
  };
  std::vector<BatchRef> m_BatchOrder;
  glm::ivec2 m_ScreenSize{0, 0};
  std::uint64_t m_MeasurerVersion = 0;
  std::uint64_t m_NextCanvasOrder = 0;
  bool m_CanvasesChanged = true;  // a canvas came or went: root canvases and trees are re-checked
  bool m_ShapePending = true;     // widgets came, went, were enabled or disabled since the last update
  bool m_NeedsRepack = true;      // batches came, went or changed order: the draw data is repacked
  std::uint64_t m_RebuildCount = 0;
  UiUpdateStats m_Stats;
};

}  // namespace host
