#pragma once
// An overlay: a canvas above the scenes' own (a full-screen advert, a platform dialog), on an entity
// that survives scene loads, laid out for 1280 × 720 and scaled with the screen. A scene without an
// event system gets one on the overlay, so the player can always answer it.

#include <string>

namespace host {

class Engine;
class Entity;

Entity& CreateOverlayCanvas(Engine& engine, const std::string& name, int sortingOrder);

}  // namespace host
