#pragma once
// CameraInputScheme and its two kinds: the camera half of the input schemes. The scheme classes
// decide when a scheme takes over (shouldActivate, isDefault) and hold their configured speeds;
// the camera steps (edge, keyboard and drag pan, wheel and pinch zoom, flick, zoom decay) are
// protected hooks the level schemes call under their own conditions. Without a camera rig every
// camera step does nothing, so a level plays with its scene camera as placed.
//
// Keyboard and mouse: the cursor near a screen edge pans (only once the mouse has moved, so a
// cursor the window has never seen does not scroll the view, and not over the HUD), arrows or WASD pan, the right button
// dragged pans faster the further it is held from where it went down, the middle button jumps to
// the floor point under it, the wheel zooms towards the cursor.
// Touch: a finger drags the floor along under it, a release flicks the view on, two fingers pinch
// to zoom towards their midpoint. Zoom overshoots decay every frame (for touch while no finger is
// down). Pan amounts scale with the zoom: 0.2 of full speed at the nearest zoom by default.

#include <glm/vec3.hpp>

#include "core/input/input_scheme.h"
#include "core/input/pointer_info.h"
#include "host/core/ref.h"

namespace Core::Camera {
class CameraRig;
}

namespace Core::Input {

class CameraInputScheme : public InputScheme {
 public:
  host::Ref<Camera::CameraRig> cameraRig;
  float nearZoomPanSpeedModifier = 0.2f;

 protected:
  // Whether a camera rig is there to drive (the camera steps below are skipped without one).
  bool hasCameraRig() const;
  float GetPanSpeedForZoomLevel() const;
  // Edge pan: a pointer inside the band of `threshold` pixels along a screen edge pans that way,
  // fastest at the edge, not at all from about 63 % of the band inwards; never while the rig
  // follows a target.
  void PanWithScreenCoordinates(glm::vec2 screenPosition, float threshold, float speed);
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
  virtual void OnPress(PointerActionInfo& pointer);
  virtual void OnDrag(PointerActionInfo& pointer);
  virtual void OnWheel(WheelInfo wheel);

  void DoScreenEdgePan();
  void DoKeyboardPan();
  void DecayZoom();
  void DoRightMouseDragPan(PointerActionInfo& pointer);
  void DoWheelZoom(WheelInfo wheel);
  void DoMiddleMousePan(PointerActionInfo& pointer);

 private:
  bool m_MouseHasMoved = false;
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

  glm::vec3 flickDirection() const { return m_FlickDirection; }

 protected:
  virtual void OnPress(PointerActionInfo& pointer);
  virtual void OnRelease(PointerActionInfo& pointer);
  virtual void OnDrag(PointerActionInfo& pointer);
  virtual void OnPinch(PinchInfo pinch);

  void UpdateFlick();
  void DecayZoom();
  void DoFlickCatch(PointerActionInfo& pointer);
  void DoReleaseFlick(PointerActionInfo& pointer);
  void DoDragPan(PointerActionInfo& pointer);
  // Two fingers on one point (or a gesture that would ask for no finite distance) leave the zoom.
  void DoPinchZoom(TouchInfo& touch1, TouchInfo& touch2);
  void PanCamera(const glm::vec3& delta);  // stops following, then pans

  glm::vec3 m_FlickDirection{0.0f};
};

}  // namespace Core::Input
