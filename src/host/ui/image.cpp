/*
 * Describes Image to the type registry, so that its enums, fields and two setters can be reached
 * by name, and keeps the fill amount within range.
 */
#include "host/ui/image.h"

#include <algorithm>

#include "host/content/type_registry.h"

namespace host {

void Image::Register(TypeRegistry& registry) {
  registry.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                         {"Sliced", ImageType::Sliced},
                                         {"Tiled", ImageType::Tiled},
                                         {"Filled", ImageType::Filled}});
  registry.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                           {"Vertical", FillMethod::Vertical},
                                           {"Radial90", FillMethod::Radial90},
                                           {"Radial180", FillMethod::Radial180},
                                           {"Radial360", FillMethod::Radial360}});
  // fillAmount is registered as a property rather than a field, so values written by name pass
  // through set_fillAmount and its clamp.
  registry.Type<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in data
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); },
                       [](Image& i, float v) { i.set_fillAmount(v); })
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin)
      .Method("set_fillAmount", &Image::set_fillAmount)
      .Method("set_sprite", &Image::set_sprite);
}

// The private m_FillAmount is written only here, which keeps it in range: 1.4 is stored as 1 and
// -0.2 as 0.
void Image::set_fillAmount(float amount) { m_FillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace host
