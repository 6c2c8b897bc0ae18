/*
 * Reads an IntVector2 by way of the glm::ivec2 codec, so both share one input format, and writes
 * it as a two-element array.
 */
#include "core/utilities/int_vector2.h"

#include "host/content/field_codec.h"

namespace host {

void FieldCodec<Core::Utilities::IntVector2>::Read(const Json& j, Core::Utilities::IntVector2& v, LoadContext& context) {
  glm::ivec2 read;
  FieldCodec<glm::ivec2>::Read(j, read, context);
  v = {read.x, read.y};
}

Json FieldCodec<Core::Utilities::IntVector2>::Write(const Core::Utilities::IntVector2& v) {
  return Json::array({v.x, v.y});
}

}  // namespace host
