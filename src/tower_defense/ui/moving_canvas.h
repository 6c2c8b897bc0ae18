#pragma once
// MovingCanvas: a small panel (the touch confirm and invalid buttons) placed next to a screen
// point and kept wholly on screen. It hides itself on creation.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Canvas;
class RectTransform;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::UI {

class MovingCanvas : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::RectTransform> content;
  glm::vec2 offset{0.0f};

  bool canvasEnabled() const;
  void set_canvasEnabled(bool enabled);
  // Centres the panel at position + offset, clamped so it stays half its size inside the screen.
  void TryMove(const glm::vec3& position);

  void Awake() override;

 private:
  host::Canvas* canvas();
  host::Ref<host::Canvas> m_Canvas;
};

}  // namespace TowerDefense::UI
