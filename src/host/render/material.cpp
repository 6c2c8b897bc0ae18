/*
 * Holds a surface's main colour and its named properties, kept in three lists that are searched by
 * name. Writes go through setters that raise the version, which is how a reader notices a change.
 * In SetColor and GetColor the name "_Color" leads to the main colour instead of a list entry.
 */
#include "host/render/material.h"

#include <algorithm>

#include "host/content/type_registry.h"

namespace host {
namespace {

// Returns a pointer into the list, or null when the name is absent. It stays valid only until the
// list grows, so callers use it at once. Should a name occur twice, the first entry wins.
template <typename List>
auto* FindProperty(List& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// The copy counts its own versions, starting at 1 after the property copy, with a set count of 0.
// Cloning a clone appends a second " (Instance)".
std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>();
  copy->set_name(name().empty() ? std::string("Material (Instance)") : name() + " (Instance)");
  copy->CopyPropertiesFrom(*this);
  return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
  m_Color = other.m_Color;
  m_Transparent = other.m_Transparent;
  m_Colors = other.m_Colors;
  m_Vectors = other.m_Vectors;
  m_Floats = other.m_Floats;
  // Raised rather than copied: taking over the other material's version could repeat a number
  // already seen here and hide the change.
  ++m_Version;
}

void Material::set_color(const Color& color) {
  m_Color = color;
  Touch();
}

void Material::SetColor(std::string_view name, const Color& value) {
  // set_color already calls Touch, so returning early keeps one write counted once.
  if (name == k_MainColor) {
    set_color(value);
    return;
  }
  if (auto* property = FindProperty(m_Colors, name)) property->value = value;
  else m_Colors.push_back({std::string(name), value});
  Touch();
}

Color Material::GetColor(std::string_view name) const {
  if (name == k_MainColor) return m_Color;
  if (const auto* property = FindProperty(m_Colors, name)) return property->value;
  return Color::black();
}

void Material::SetVector(std::string_view name, const glm::vec4& value) {
  if (auto* property = FindProperty(m_Vectors, name)) property->value = value;
  else m_Vectors.push_back({std::string(name), value});
  Touch();
}

glm::vec4 Material::GetVector(std::string_view name) const {
  if (const auto* property = FindProperty(m_Vectors, name)) return property->value;
  if (name == k_MainColor) return m_Color.vec4();
  return glm::vec4(0.0f);
}

void Material::SetFloat(std::string_view name, float value) {
  if (auto* property = FindProperty(m_Floats, name)) property->value = value;
  else m_Floats.push_back({std::string(name), value});
  Touch();
}

float Material::GetFloat(std::string_view name) const {
  if (const auto* property = FindProperty(m_Floats, name)) return property->value;
  return 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
  // The main colour exists in every material, so its name needs no search.
  return name == k_MainColor || FindProperty(m_Colors, name) || FindProperty(m_Vectors, name) ||
         FindProperty(m_Floats, name);
}

void Material::Register(TypeRegistry& registry) {
  registry.Record<MaterialColorProperty>("MaterialColorProperty")
      .Field("name", &MaterialColorProperty::name)
      .Field("value", &MaterialColorProperty::value);
  registry.Record<MaterialVectorProperty>("MaterialVectorProperty")
      .Field("name", &MaterialVectorProperty::name)
      .Field("value", &MaterialVectorProperty::value);
  registry.Record<MaterialFloatProperty>("MaterialFloatProperty")
      .Field("name", &MaterialFloatProperty::name)
      .Field("value", &MaterialFloatProperty::value);
  registry.Type<Material>("Material")
      .Base<DataAsset>()
      .Field("color", &Material::m_Color)
      .Field("transparent", &Material::m_Transparent)
      .Field("colors", &Material::m_Colors)
      .Field("vectors", &Material::m_Vectors)
      .Field("floats", &Material::m_Floats);
}

}  // namespace host
