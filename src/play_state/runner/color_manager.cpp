/*
 * Colours the scene once, in Start(), from the two configured lists. One entry of listColor is
 * drawn for the fog and kept, then each entry of ColorDataList gets its colour by its mode. The
 * colours are written to the referenced materials themselves, so whatever shares such a material
 * changes with it.
 */
#include "play_state/runner/color_manager.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/render/material.h"
#include "host/render/render_settings.h"

namespace Kestrane {

void ColorManager::Awake() {
  // The newest manager wins, and the older one goes with its whole entity and the other components
  // on it. The check against this keeps a manager from destroying itself.
  if (ColorManager* previous = s_Instance.Get(); previous && previous != this)
    host::DestroyImmediate(&previous->entity());
  s_Instance = this;
}

void ColorManager::Start() {
  // Nothing could be drawn from an empty list, so even the UseDefault materials stay untouched.
  if (listColor.empty()) return;
  const int count = static_cast<int>(listColor.size());
  const host::Color fog = listColor[static_cast<std::size_t>(host::Random::Range(0, count))];
  host::RenderSettings::set_fogColor(fog);
  for (const ObjectColorData& data : ColorDataList) {
    host::Material* material = data.material.Get();
    if (!material) continue;
    switch (data.colorMode) {
      // A new draw for each material, so two of them may match each other or the fog by chance.
      case ColorMode::Random: material->set_color(listColor[static_cast<std::size_t>(host::Random::Range(0, count))]); break;
      case ColorMode::UseDefault: material->set_color(data.defaultColor); break;
      case ColorMode::BaseOnFog: material->set_color(fog); break;
    }
  }
}

void ColorManager::Register(host::TypeRegistry& registry) {
  registry.Enum<ColorMode>("_Kestrane.ColorMode", {{"BaseOnFog", ColorMode::BaseOnFog},
                                                   {"UseDefault", ColorMode::UseDefault},
                                                   {"Random", ColorMode::Random}});
  registry.Record<ObjectColorData>("_Kestrane.ObjectColorData")
      .Field("material", &ObjectColorData::material)
      .Field("defaultColor", &ObjectColorData::defaultColor)
      .Field("colorMode", &ObjectColorData::colorMode);
  registry.Type<ColorManager>("_Kestrane.ColorManager")
      .Base<host::Behaviour>()
      .Field("ColorDataList", &ColorManager::ColorDataList)
      .Field("listColor", &ColorManager::listColor);
}

}  // namespace Kestrane
