/*
 * Turns an entity path into the centre of its widget's screen rectangle, looking the path up
 * afresh on every resolver call, so moved or deactivated widgets are noticed.
 */
#include "host/ui/widget_locator.h"

#include "host/core/engine.h"
#include "host/ui/rect_transform.h"

namespace host {

std::optional<glm::vec2> FindWidgetScreenPoint(Engine& engine, std::string_view path) {
  Entity* entity = engine.Find(path);
  if (!entity || !entity->activeInHierarchy()) return std::nullopt;
  const RectTransform* rect = entity->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
}

ScriptPlaceResolver MakeWidgetResolver(Engine& engine) {
  // The engine is captured by reference and must outlive the resolver.
  return [&engine](std::string_view path) { return FindWidgetScreenPoint(engine, path); };
}

}  // namespace host
