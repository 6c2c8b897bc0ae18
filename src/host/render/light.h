#pragma once
// Light: a light source the client shades with. The client uses the brightest enabled directional
// light (shining along its entity's forward) together with the scene's ambient light
// (RenderSettings); point and spot lights are kept for the game to read and switch.

#include <cstdint>

#include "host/core/behaviour.h"
#include "host/core/color.h"

namespace host {

class TypeRegistry;

enum class LightType : std::uint8_t { Spot, Directional, Point };

class Light : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // metres (point and spot)
  float spotAngle = 30.0f;  // degrees (spot)
  bool shadows = true;

  static void Register(TypeRegistry& registry);

 private:
  friend class RenderWorld;
  int m_RenderIndex = -1;
};

}  // namespace host
