#pragma once
// LayerMask: a set of the 32 entity layers, one bit per layer (bit n = layer n), as queries and
// configured fields take it. Layer names come from the layer data asset (physics_settings.h) through
// host::Layers.
//
// In data a layer mask is a whole number (the bits), a layer name, or a list of layer names and
// numbers: "enemyLayerMask": ["Enemies", "Flying"].

#include "host/content/field_codec_fwd.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : m_Value(bits) {}  // NOLINT: masks convert like numbers

  static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  // The mask of one layer; layers outside 0..31 give an empty mask.
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(std::uint32_t{1} << layer) : LayerMask();
  }

  constexpr std::uint32_t value() const { return m_Value; }
  constexpr void set_value(std::uint32_t bits) { m_Value = bits; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((m_Value >> layer) & 1u) != 0; }

  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer ("" for unnamed layers and layers outside 0..31).
  static const std::string& LayerToName(int layer);
  // The mask of the named layers; names that are not layers add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
  template <typename... Names>
  static LayerMask GetMask(const Names&... layerNames) {
    return GetMask({std::string_view(layerNames)...});
  }

  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(m_Value | other.m_Value); }
  constexpr LayerMask operator&(LayerMask other) const { return LayerMask(m_Value & other.m_Value); }
  constexpr LayerMask operator~() const { return LayerMask(~m_Value); }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  std::uint32_t m_Value = 0;
};

// How configured fields of type LayerMask read and write (declared here so that any registration of
// such a field finds it; defined in layer_mask.cpp).
template <>
struct FieldCodec<LayerMask, void> {
  static const char* TypeName() { return "layer mask"; }
  static void Read(const nlohmann::json& j, LayerMask& v, LoadContext& context);
  static nlohmann::json Write(const LayerMask& v);
  static void Copy(const LayerMask& s, LayerMask& d, CloneContext&) { d = s; }
};

}  // namespace host
