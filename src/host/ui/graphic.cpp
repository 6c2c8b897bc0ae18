#include "host/ui/graphic.h"

#include "host/content/type_registry.h"

namespace host {

void Graphic::Register(TypeRegistry& registry) {
  registry.Type<Graphic>("Graphic")
      .Base<UIBehaviour>()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * m_TintColor.r, color.g * m_TintColor.g, color.b * m_TintColor.b,
          color.a * m_TintColor.a * m_TintAlpha * groupAlpha};
}

}  // namespace host
