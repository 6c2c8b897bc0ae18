#pragma once
// Material: how a renderer's surface looks — a main colour plus named colour, vector and float
// properties (the client reads "_Color" as the main colour and "_EmissionColor" when present).
//
// Materials in data are shared assets (data/assets/materials/*.json, {"type": "Material", ...});
// changing a shared material changes every renderer that uses it. Renderer::material() gives a
// renderer its own copy on first use, so per-object tints do not leak into the shared asset.
//
//   {"type": "Material", "color": [0.8, 0.2, 0.2], "transparent": false,
//    "colors": [{"name": "_EmissionColor", "value": [1, 0.5, 0]}],
//    "vectors": [{"name": "_OffSetV", "value": [0, 0, 0, 0]}], "floats": [{"name": "_Glow", "value": 1}]}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "host/content/data_asset.h"
#include "host/core/color.h"

namespace host {

class TypeRegistry;

struct MaterialColorProperty {
  std::string name;
  Color value;
};
struct MaterialVectorProperty {
  std::string name;
  glm::vec4 value{0.0f};
};
struct MaterialFloatProperty {
  std::string name;
  float value = 0.0f;
};

class Material : public DataAsset {
 public:
  static constexpr std::string_view k_MainColor = "_Color";

  Material() = default;
  // A copy with the same properties (named "<name> (Instance)").
  std::unique_ptr<Material> Clone() const;
  void CopyPropertiesFrom(const Material& other);

  // The main colour ("_Color").
  const Color& color() const { return m_Color; }
  void set_color(const Color& color);

  // Named properties; "_Color" is the main colour. Setting a new name adds it.
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;  // black when absent
  void SetVector(std::string_view name, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view name) const;  // zero when absent
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when absent
  bool HasProperty(std::string_view name) const;

  // Blended with alpha instead of drawn opaque.
  bool transparent() const { return m_Transparent; }
  void set_transparent(bool transparent) { m_Transparent = transparent; ++m_Version; }

  // Changes with every write, so the client can notice changes without comparing values.
  std::uint64_t version() const { return m_Version; }
  // Number of property writes (SetColor, SetVector, SetFloat, set_color), for tests.
  int setCount() const { return m_SetCount; }

  const std::vector<MaterialColorProperty>& colors() const { return m_Colors; }
  const std::vector<MaterialVectorProperty>& vectors() const { return m_Vectors; }
  const std::vector<MaterialFloatProperty>& floats() const { return m_Floats; }

  static void Register(TypeRegistry& registry);

 private:
  void Touch() {
    ++m_Version;
    ++m_SetCount;
  }

  Color m_Color = Color::white();  // configured as "color"
  bool m_Transparent = false;      // configured as "transparent"
  std::vector<MaterialColorProperty> m_Colors;    // configured as "colors"
  std::vector<MaterialVectorProperty> m_Vectors;  // configured as "vectors"
  std::vector<MaterialFloatProperty> m_Floats;    // configured as "floats"
  std::uint64_t m_Version = 0;
  int m_SetCount = 0;
};

}  // namespace host
