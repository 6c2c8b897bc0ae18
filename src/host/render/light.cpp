/*
 * Keeps a light listed in its render world while it is enabled, and describes its type and fields
 * to the type registry; with no world to join or leave, enabling and disabling do nothing.
 */
#include "host/render/light.h"

#include "host/content/type_registry.h"
#include "host/render/render_world.h"

namespace host {

void Light::OnEnable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) world->Add(*this);
}

void Light::OnDisable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) world->Remove(*this);
}

void Light::Register(TypeRegistry& registry) {
  registry.Enum<LightType>("LightType",
                           {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
  registry.Type<Light>("Light")
      .Base<Behaviour>()
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows);
}

}  // namespace host
