#pragma once
// CameraInputScheme and its two kinds: the camera half of the input schemes. The scheme classes
// decide when a scheme takes over (shouldActivate, isDefault) and hold their configured speeds;
// the camera steps (edge, keyboard and drag pan, wheel and pinch zoom, flick, zoom decay) are
// protected hooks the level schemes call under their own conditions. Without a camera rig every
// camera step does nothing, so a level plays with its scene camera as placed.

#include <glm/vec3.hpp>

#include "core/input/input_scheme.h"
#include "core/input/pointer_info.h"

namespace Core::Input {

class CameraInputScheme : public InputScheme {
 public:
  float nearZoomPanSpeedModifier = 0.2f;

 protected:
  // Whether a camera rig is there to drive (the camera steps below are skipped without one).
  virtual bool hasCameraRig() const { return false; }
  virtual float GetPanSpeedForZoomLevel() const { return 1.0f; }
  virtual void PanWithScreenCoordinates(glm::vec2 screenPosition, float threshold, float speed) {}
};

// Keyboard and mouse: takes over when a key is held or the mouse is pressed or moved, and no
// finger touches the screen.
class KeyboardMouseInput : public CameraInputScheme {
 public:
  float screenPanThreshold = 40.0f;
  float mouseEdgePanSpeed = 30.0f;
  float mouseRmbPanSpeed = 15.0f;

  bool shouldActivate() const override;
  bool isDefault() const override { return false; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  virtual void OnPress(PointerActionInfo& pointer) {}
  virtual void OnDrag(PointerActionInfo& pointer) {}
  virtual void OnWheel(WheelInfo wheel) {}
};

// Touch: takes over while a finger touches the screen; the default scheme.
class TouchInput : public CameraInputScheme {
 public:
  float panSpeed = 5.0f;
  float flickDecayFactor = 0.2f;

  bool shouldActivate() const override;
  bool isDefault() const override { return true; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  virtual void OnPress(PointerActionInfo& pointer) {}
  virtual void OnRelease(PointerActionInfo& pointer) {}
  virtual void OnDrag(PointerActionInfo& pointer) {}
  virtual void OnPinch(PinchInfo pinch) {}
  // Camera steps the level scheme calls.
  virtual void DoDragPan(PointerActionInfo& pointer) {}
  virtual void DoReleaseFlick(PointerActionInfo& pointer) {}

  glm::vec3 m_FlickDirection{0.0f};
};

}  // namespace Core::Input
