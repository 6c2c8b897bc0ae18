#pragma once
// Sprites drawn in code: white shapes with anti-aliased edges that UI items tint with their colour.
// Names: White, Rounded, RoundedOutline, RoundedShaded (sliced panels and buttons, 16 px border),
// Circle, Ring, Glow, Star, Diamond, Triangle, Play, Pause, Cross, Check, ArrowRight, ArrowLeft.

#include <optional>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "client/render/image.h"

namespace client {

struct DrawnShape {
  Image image;
  glm::vec4 border{0.0f};  // pixels kept unstretched when sliced: left, bottom, right, top
};

std::optional<DrawnShape> DrawShape(std::string_view name);
std::span<const std::string_view> DrawnShapeNames();

}  // namespace client
