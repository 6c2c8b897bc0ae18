#pragma once
// Kestrane::ColorManager: gives each run a colour scheme before its first frame — one colour of
// listColor for the scene's fog, and for every listed material its own default colour, that fog
// colour, or a fresh random pick of listColor. An empty listColor changes nothing.
//
// Class-wide Instance: a new colour manager destroys the entity of the previous one at once.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ref.h"
#include "play_state/runner/runner_types.h"

namespace host {
class TypeRegistry;
class Material;
}  // namespace host

namespace Kestrane {

struct ObjectColorData {
  host::Ref<host::Material> material;
  host::Color defaultColor = host::Color::white();
  ColorMode colorMode = ColorMode::BaseOnFog;
};

class ColorManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static ColorManager* Instance() { return s_Instance.Get(); }

  std::vector<ObjectColorData> ColorDataList;
  std::vector<host::Color> listColor;

  void Awake() override;
  void Start() override;

 private:
  static inline host::Ref<ColorManager> s_Instance;
};

}  // namespace Kestrane
