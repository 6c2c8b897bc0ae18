#pragma once
// The field codec of ConfiguredEvent: a configured event reads and writes its persistent calls.
// The type registry includes this header, so every registration of such a field finds it.

#include "host/content/configured_event.h"
#include "host/content/field_codec.h"

namespace host {

template <typename... Args>
struct FieldCodec<ConfiguredEvent<Args...>> {
  static const char* TypeName() { return "event"; }
  static void Read(const Json& j, ConfiguredEvent<Args...>& v, LoadContext& context) {
    ReadPersistentCalls(j, v.persistentCalls(), context);
  }
  static Json Write(const ConfiguredEvent<Args...>& v) { return WritePersistentCalls(v.persistentCalls()); }
  static void Copy(const ConfiguredEvent<Args...>& s, ConfiguredEvent<Args...>& d, CloneContext& context) {
    CopyPersistentCalls(s.persistentCalls(), d.persistentCalls(), context);
  }
};

}  // namespace host
