#pragma once
// Finding widgets on screen by entity path, for input scripts and tests: the point a scripted click
// on "Canvas/Menu/PlayButton" presses is the centre of that widget's screen rectangle.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "host/input/input_script.h"

namespace host {

class Engine;

// The centre of the screen rectangle of the active entity at `path` (a root name or
// "Root/Child/..." in the active scene, then the persistent one), or nothing when there is no such
// active entity with a RectTransform.
std::optional<glm::vec2> FindWidgetScreenPoint(Engine& engine, std::string_view path);
// A resolver for InputScriptPlayer that answers with FindWidgetScreenPoint.
ScriptPlaceResolver MakeWidgetResolver(Engine& engine);

}  // namespace host
