/*
 * Turns a held mouse drag into one of eight directions. SwipeDetection reads the button and
 * pointer and passes them to Detect, which keeps both ends of the drag and lets Classify name the
 * vector between them.
 */
#include "play_state/runner/swipe_manager.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/input/input.h"

namespace Kestrane {

namespace {

const char* SwipeName(Swipes swipe) {
  switch (swipe) {
    case Swipes::Up: return "Up";
    case Swipes::Down: return "Down";
    case Swipes::Left: return "Left";
    case Swipes::Right: return "Right";
    case Swipes::TopRight: return "top right";
    case Swipes::TopLeft: return "top left";
    case Swipes::BottomRight: return "bottom right";
    case Swipes::BottomLeft: return "bottom left";
    case Swipes::None: return "None";
  }
  return "?";
}

}  // namespace

void SwipeManager::Awake() {
  if (!s_Instance) s_Instance = this;
}

void SwipeManager::SwipeDetection() {
  const glm::vec2 pointer(host::Input::mousePosition());
  Detect(host::Input::GetMouseButtonDown(0), host::Input::GetMouseButton(0), host::Input::GetMouseButtonUp(0), pointer);
}

void SwipeManager::Detect(bool pressedNow, bool held, bool releasedNow, const glm::vec2& pointer) {
  // Both ends start at the press point, so a new drag has zero length and inherits nothing from
  // the last one.
  if (pressedNow) fingerStart = fingerEnd = pointer;
  if (held) {
    fingerEnd = pointer;
    currentSwipe = fingerEnd - fingerStart;
    // The vector runs from the press point, not from the previous frame, so a slow drag still
    // grows to the threshold.
    const Swipes next = Classify(currentSwipe, direction);
    if (next != direction && next != Swipes::None) host::Log::Info("{}", SwipeName(next));
    direction = next;
  }
  // Comes after the held step, so a frame that reports both ends with None.
  if (releasedNow) direction = Swipes::None;
}

Swipes SwipeManager::Classify(const glm::vec2& swipe, Swipes previous) const {
  if (glm::length(swipe) < minSwipeLength) return Swipes::None;
  // In half-turns: 0 is right, 0.5 up, -0.5 down. The sectors are 0.25 wide; a drag of (200, 200)
  // is about 283 long and gives 0.25, so TopRight.
  const float v = std::atan2(swipe.y, swipe.x) / glm::pi<float>();
  if (v > 0.375f && v < 0.625f) return Swipes::Up;
  if (v > -0.625f && v < -0.375f) return Swipes::Down;
  // Left straddles the jump from 1 to -1, so it needs two ranges.
  if (v < -0.875f || v > 0.875f) return Swipes::Left;
  if (v > -0.125f && v < 0.125f) return Swipes::Right;
  if (v > 0.125f && v < 0.375f) return Swipes::TopRight;
  if (v > 0.625f && v < 0.875f) return Swipes::TopLeft;
  if (v > -0.375f && v < -0.125f) return Swipes::BottomRight;
  if (v > -0.875f && v < -0.625f) return Swipes::BottomLeft;
  return previous;
}

void SwipeManager::Register(host::TypeRegistry& registry) {
  registry.Type<SwipeManager>("_Kestrane.SwipeManager")
      .Base<host::Behaviour>()
      .Field("minSwipeLength", &SwipeManager::minSwipeLength)
      .Method("SwipeDetection", &SwipeManager::SwipeDetection);
}

}  // namespace Kestrane
