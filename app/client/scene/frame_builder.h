#pragma once
// FrameBuilder: fills the world part of a RenderFrame from the engine's RenderWorld — what is on show
// right now, and nothing else is walked:
//  - every enabled camera, as one view each in increasing depth (cameras of equal depth in the order
//    they were enabled): its view and projection, its viewport (Camera.rect of the screen), its
//    culling mask (renderers on other layers are left out of its view) and its clear flags (sky
//    gradient, solid colour, depth only, nothing); frame.camera is the main camera's view
//    (Camera::main()); without a camera nothing of the world is drawn, only the sky;
//  - the brightest directional light and the scene's ambient and fog settings;
//  - mesh renderers with their material's main colour (opaque unless the material is transparent)
//    and their shadow flag; contact shadows fall on the height of the largest plane in view;
//  - particle systems as camera-facing squares sized by the entity's scale, trails and line
//    renderers as ribbons, tinted by their renderer's material colour.
// The frame's width and height must be set before Build (the camera's aspect comes from them).

#include <vector>

#include "client/render/render_frame.h"

namespace host {
class Engine;
class Camera;
class RenderWorld;
}  // namespace host

namespace client {

class FrameBuilder {
 public:
  void Build(host::Engine& engine, RenderFrame& frame);

 private:
  static void AddLighting(host::RenderWorld& world, RenderFrame& frame);
  static FrameView ViewOf(const host::Camera& camera, const RenderFrame& frame);
  void AddMeshes(host::RenderWorld& world, int cullingMask, RenderFrame& frame);
  static void AddParticles(host::RenderWorld& world, int cullingMask, RenderFrame& frame);
  static void AddRibbons(host::RenderWorld& world, int cullingMask, double now, RenderFrame& frame);

  std::vector<const host::Camera*> m_Cameras;  // this frame's, in drawing order
  float m_LargestPlane = 0.0f;                 // the floor that carries the contact shadows
};

}  // namespace client
