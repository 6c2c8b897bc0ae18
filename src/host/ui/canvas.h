#pragma once
// Canvas: the root of a UI tree drawn over the screen (a screen-space overlay). Its rectangle covers
// the whole screen in canvas units: one canvas unit is `scaleFactor` pixels.
//  - ConstantPixelSize: the scale factor is `scaleFactor` as configured (1 = pixels).
//  - ScaleWithScreenSize: the interface is designed for `referenceResolution`; the scale blends
//    (in log space) between screen width / reference width and screen height / reference height by
//    `matchWidthOrHeight` (0 width, 1 height), so a layout keeps its proportions on any screen.
// Root canvases are drawn in `sortingOrder` (higher on top; equal orders in the order they were
// enabled), and hit-tested the other way round. A canvas below another canvas is a nested canvas:
// it is laid out and drawn in place; disabling it hides its part of the tree (the entities stay
// active), which is how panels with their own canvas are shown and hidden. A nested canvas with
// `overrideSorting` is still placed, faded and clipped by what lies above it, but drawn (and hit)
// among the root canvases by its own `sortingOrder`: a pop-up inside a panel that must cover
// canvases drawn later.
//
// Only screen-space overlay canvases exist: the interface is drawn over the 3D view.

#include <glm/glm.hpp>

#include "host/ui/ui_behaviour.h"

namespace host {

enum class RenderMode { ScreenSpaceOverlay };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public UIBehaviour {
 public:
  static void Register(TypeRegistry& registry);
  unsigned uiRoles() const override { return k_CanvasRole; }

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  glm::vec2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;

  // Pixels per canvas unit for a screen of the given size (the current screen when not given).
  float ScaleFactorFor(glm::vec2 screenSize) const;
  float scaleFactor() const;
  void set_scaleFactor(float factor) { m_ScaleFactor = factor; }
  // True when no canvas sits above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
  unsigned PollUiChanges(bool sizesLayout) override;
  bool pollsUiFields() const override { return true; }

 private:
  float m_ScaleFactor = 1.0f;
  struct Settings {
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    bool operator==(const Settings&) const = default;
  };
  Settings m_Polled;
};

}  // namespace host
