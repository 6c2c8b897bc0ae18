/*
 * Converts between layer names, layer numbers and mask bits, for code and for configured data. A
 * bare number is read as the bits themselves, while a number inside a list is a layer index: 3
 * means layers 0 and 1, but [3] means layer 3, bits 8.
 */
#include "host/physics/layer_mask.h"

#include <nlohmann/json.hpp>

#include "host/content/field_codec.h"
#include "host/core/layers.h"

namespace host {

int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }

const std::string& LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  LayerMask mask;
  // An unknown name gives -1, which Of turns into an empty mask.
  for (const std::string_view name : layerNames) mask = mask | Of(Layers::NameToLayer(name));
  return mask;
}

namespace {

LayerMask ReadOneLayer(const nlohmann::json& j) {
  if (j.is_string()) {
    const int layer = Layers::NameToLayer(j.get<std::string>());
    if (layer < 0) throw FieldError("no layer is named \"" + j.get<std::string>() + "\"");
    return LayerMask::Of(layer);
  }
  if (j.is_number_integer()) {
    const int layer = j.get<int>();
    if (layer < 0 || layer >= Layers::k_Count) throw FieldError("no layer " + std::to_string(layer));
    return LayerMask::Of(layer);
  }
  ThrowExpected("a layer name or number", j);
}

}  // namespace

void FieldCodec<LayerMask, void>::Read(const nlohmann::json& j, LayerMask& v, LoadContext&) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // Read as 64 bits so that 0xFFFFFFFF fits and out-of-range values can be seen; the cast below
    // turns -1 into all 32 bits.
    const long long bits = j.get<long long>();
    // -1 is the usual spelling of "every layer" as a signed number.
    if (bits < -1 || bits > 0xFFFFFFFFLL) ThrowExpected("a layer mask of 32 bits", j);
    v = LayerMask(static_cast<std::uint32_t>(bits));
    return;
  }
  if (j.is_string()) {
    v = ReadOneLayer(j);
    return;
  }
  if (!j.is_array()) ThrowExpected("a layer mask (a number, a layer name or a list of layers)", j);
  LayerMask mask;
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      mask = mask | ReadOneLayer(j[i]);
    } catch (const FieldError& error) {
      // Adds the position of the bad element, such as "[1]" for the second.
      throw error.Prefixed("[" + std::to_string(i) + "]");
    }
  }
  // Assigned only after the whole list has been read, so a bad element leaves v unchanged.
  v = mask;
}

nlohmann::json FieldCodec<LayerMask, void>::Write(const LayerMask& v) { return v.value(); }

}  // namespace host
