/*
 * Stores an interface reference in data as a plain object reference by passing the work to the
 * Ref<Object> codec. Whether the object implements T is not checked here; that happens when
 * GetInterface first resolves it.
 */
#pragma once
// The field codec of SerializableInterfaceOf<T>: {"asset": ...}, {"ref": ...} or
// {"objectReference": ...}. Include it where such a field is registered.

#include "core/utilities/serializable_interface.h"
#include "host/content/field_codec.h"

namespace host {
template <typename T>
struct FieldCodec<Core::Utilities::SerializableInterfaceOf<T>> {
  static const char* TypeName() { return "interface reference"; }
  static void Read(const Json& j, Core::Utilities::SerializableInterfaceOf<T>& v, LoadContext& context) {
    const Json& reference = j.is_object() && j.contains("objectReference") ? j["objectReference"] : j;
    FieldCodec<Ref<Object>>::Read(reference, v.objectReference, context);
  }
  static Json Write(const Core::Utilities::SerializableInterfaceOf<T>& v) {
    return FieldCodec<Ref<Object>>::Write(v.objectReference);
  }
  static void Copy(const Core::Utilities::SerializableInterfaceOf<T>& s, Core::Utilities::SerializableInterfaceOf<T>& d,
                   CloneContext& context) {
    // The cached interface pointer is not copied, so a fresh destination resolves its own from the
    // copied reference.
    FieldCodec<Ref<Object>>::Copy(s.objectReference, d.objectReference, context);
  }
};
}  // namespace host
