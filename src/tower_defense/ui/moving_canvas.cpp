/*
 * Places a panel near a given point and shows or hides the canvas that holds it. Both visibility
 * methods go through a canvas lookup that is cached on first use. TryMove works on the content
 * panel alone and does not change visibility, so callers must enable the canvas separately.
 */
#include "tower_defense/ui/moving_canvas.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/input/screen.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace TowerDefense::UI {

void MovingCanvas::Register(host::TypeRegistry& registry) {
  registry.Type<MovingCanvas>("TowerDefense.UI.MovingCanvas")
      .Base<host::Behaviour>()
      .Field("content", &MovingCanvas::content)
      .Field("offset", &MovingCanvas::offset);
}

void MovingCanvas::Awake() { set_canvasEnabled(false); }

host::Canvas* MovingCanvas::canvas() {
  // Looked up again whenever the cached reference is empty.
  if (!m_Canvas) m_Canvas = GetComponent<host::Canvas>();
  return m_Canvas.Get();
}

bool MovingCanvas::canvasEnabled() const {
  const host::Canvas* c = m_Canvas.Get();
  // The const_cast lets this const query fill the cache; the && keeps m_Canvas from being read
  // when no canvas is found.
  return c ? c->enabled() : const_cast<MovingCanvas*>(this)->canvas() && m_Canvas->enabled();
}

void MovingCanvas::set_canvasEnabled(bool enabled) {
  if (host::Canvas* c = canvas()) c->set_enabled(enabled);
}

void MovingCanvas::TryMove(const glm::vec3& position) {
  host::RectTransform* panel = content.Get();
  if (!panel) return;
  const host::ScreenRect rect = panel->screenRect();  // on-screen size, after the canvas scale
  // Bounds are half the size from each edge, which assumes a pivot at the panel's centre: a panel
  // 200 wide asked for x = 30 goes to 100.
  const auto clamp = [](float value, float size, float screen) {
    if (value + size > screen - size * 0.5f) return screen - size * 0.5f;
    return std::max(value, size * 0.5f);
  };
  const float x = clamp(position.x + offset.x, rect.width, static_cast<float>(host::Screen::width()));
  const float y = clamp(position.y + offset.y, rect.height, static_cast<float>(host::Screen::height()));
  panel->set_position({x, y, position.z});
}

}  // namespace TowerDefense::UI
