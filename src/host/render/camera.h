#pragma once
// Camera: a view of the world, perspective or orthographic, looking along its entity's forward (+z)
// with its up (+y). It draws into its viewport `rect` (fractions of the screen, from the bottom-left)
// of the Screen's size.
//
// Coordinate spaces of the projections:
//  - screen: pixels from the screen's bottom-left corner, +y up; z is the distance in metres in
//    front of the camera (along its forward);
//  - viewport: 0..1 across the camera's viewport from its bottom-left; z as for the screen.
//
// Camera::main() is the first enabled camera tagged "MainCamera" (in the order they were enabled);
// when no camera carries the tag, the first enabled camera; null when there is none.

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ray.h"

namespace host {

class TypeRegistry;

enum class CameraClearFlags : std::uint8_t { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  static constexpr const char* k_MainCameraTag = "MainCamera";

  static Camera* main();

  // Projections
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // The ray from the near plane through a screen point (z is ignored).
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

  // Size of the viewport in pixels and its aspect (width / height).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Matrices for drawing with OpenGL: the view matrix maps the world into a right-handed eye space
  // looking along −z, and the projection maps that to clip space (depth −1..1). Because the world's
  // frame is left-handed, the view matrix mirrors: triangles wound counter-clockwise seen from
  // outside appear clockwise on screen.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  // World → camera space in the left-handed frame (x right, y up, z forward).
  glm::mat4 worldToCameraMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

  bool orthographic = false;
  float fieldOfView = 60.0f;       // vertical, degrees
  float orthographicSize = 5.0f;   // half the viewport's height, metres
  float nearClipPlane = 0.3f;      // metres
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;              // cameras draw in increasing depth
  int cullingMask = -1;            // layers drawn (bit n = layer n)
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height as fractions of the screen

  static void Register(TypeRegistry& registry);

 private:
  // Camera-space point (left-handed, z forward) → viewport coordinates, and back.
  glm::vec3 CameraToViewport(const glm::vec3& cameraPoint) const;
  glm::vec3 ViewportToCamera(const glm::vec3& viewport) const;
  float viewportX() const;
  float viewportY() const;
};

}  // namespace host
