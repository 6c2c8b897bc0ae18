#pragma once
// What a header needs to declare a field codec (host::FieldCodec<T>) without the JSON library or
// the registry: the JSON type by forward declaration and the codec template itself. A type whose
// codec is declared here and defined in a .cpp (or in a codec header that registrations include)
// keeps nlohmann/json out of every file that only uses the type.

#include <nlohmann/json_fwd.hpp>

namespace host {

using Json = nlohmann::json;
class LoadContext;
class CloneContext;

template <typename T, typename Enable = void>
struct FieldCodec;

}  // namespace host
