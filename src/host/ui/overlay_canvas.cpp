/*
 * Builds the root entity of an overlay: a rectangle, a canvas with the caller's sorting order, and
 * pointer input when no event system is current.
 */
#include "host/ui/overlay_canvas.h"

#include "host/core/engine.h"
#include "host/ui/canvas.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_input_module.h"
#include "host/ui/rect_transform.h"

namespace host {

Entity& CreateOverlayCanvas(Engine& engine, const std::string& name, int sortingOrder) {
  Entity& root = engine.CreateEntity(name);
  engine.MarkSurviveSceneLoads(root);
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1280, 720};
  canvas.matchWidthOrHeight = 0.5f;
  // The input module sends its events to the EventSystem on its own entity, so the two are added
  // together.
  if (EventSystem::current() == nullptr) {
    root.AddComponent<EventSystem>();
    root.AddComponent<PointerInputModule>();
  }
  return root;
}

}  // namespace host
