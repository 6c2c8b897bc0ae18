#pragma once
// FieldCodec<T>: how a field type is read from JSON, written back (inspector, dumps) and copied when
// an entity is instantiated (references into the copied tree are redirected to the copy).
// Codecs throw FieldError with a message; containers prefix the element's place ("[3]", ".delay").

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/content/field_codec_fwd.h"
#include "host/core/color.h"
#include "host/core/ref.h"
#include "host/core/value.h"

namespace host {

struct TypeInfo;
class Entity;

// A problem with one field's value. `path` grows as the error unwinds through containers.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(std::string message, std::string path = {})
      : std::runtime_error(message), m_Message(std::move(message)), m_Path(std::move(path)) {}
  const std::string& message() const { return m_Message; }
  const std::string& path() const { return m_Path; }
  FieldError Prefixed(const std::string& prefix) const { return FieldError(m_Message, prefix + m_Path); }

 private:
  std::string m_Message;
  std::string m_Path;
};

// Short description of a JSON value for messages: a number, "two", an object...
std::string DescribeJson(const Json& value);
[[noreturn]] void ThrowExpected(const char* expected, const Json& found);

// Numbers that must fit the field they are read into: whole numbers within [min, max] (any integral
// type up to 64 bits), and numbers within a float's range.
long double ReadWholeNumber(const Json& j, long double min, long double max);
float ReadFloat(const Json& j);

// Lists read from data hold at most this many elements.
inline constexpr std::size_t k_MaxListLength = 10000;
void CheckListLength(const Json& j);

// Counts that size memory or work (a pool, a burst, a buffer) are registered with the most that
// data may ask for; a number above it, alone or in a list or vector, is refused with the limit.
struct AtMost {
  double value;
};
void CheckAtMost(const Json& j, AtMost limit);

// What reading needs from the loader: resolving references.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves {"ref": id}, {"asset": path}, {"template": path[, "component": type]} to an object.
  // Null JSON gives null. Throws FieldError for anything it cannot resolve.
  virtual Object* ResolveReference(const Json& reference) = 0;
  // Validates {"scene": name} (or a plain string) and returns the scene name.
  virtual std::string ResolveSceneName(const Json& reference) = 0;
};

// What copying needs: where an object of the source tree went in the copy (or itself).
class CloneContext {
 public:
  virtual ~CloneContext() = default;
  virtual Object* Remap(Object* source) const = 0;
};

// Finds a component of type T on an entity; used when a reference names an entity but the field
// wants one of its components.
Object* ComponentOfEntity(Object* object, const std::function<bool(Object*)>& isWanted);

// Registered records (plain data types): their fields in a JSON object.
void ReadRecord(const Json& j, void* record, const std::type_info& type, LoadContext& context);
Json WriteRecord(const void* record, const std::type_info& type);
void CopyRecord(const void* source, void* target, const std::type_info& type, CloneContext& context);

// The general case is a registered record; the specialisations below cover everything else.
template <typename T, typename Enable>
struct FieldCodec {
  static_assert(std::is_class_v<T>, "no field codec for this type");
  static const char* TypeName() { return "record"; }
  static void Read(const Json& j, T& v, LoadContext& context) { ReadRecord(j, &v, typeid(T), context); }
  static Json Write(const T& v) { return WriteRecord(&v, typeid(T)); }
  static void Copy(const T& s, T& d, CloneContext& context) { CopyRecord(&s, &d, typeid(T), context); }
};

template <>
struct FieldCodec<bool> {
  static const char* TypeName() { return "bool"; }
  static void Read(const Json& j, bool& v, LoadContext&) {
    if (!j.is_boolean()) ThrowExpected("true or false", j);
    v = j.get<bool>();
  }
  static Json Write(const bool& v) { return v; }
  static void Copy(const bool& s, bool& d, CloneContext&) { d = s; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const char* TypeName() { return "int"; }
  static void Read(const Json& j, T& v, LoadContext&) {
    v = static_cast<T>(ReadWholeNumber(j, static_cast<long double>(std::numeric_limits<T>::min()),
                                       static_cast<long double>(std::numeric_limits<T>::max())));
  }
  static Json Write(const T& v) { return v; }
  static void Copy(const T& s, T& d, CloneContext&) { d = s; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* TypeName() { return "float"; }
  static void Read(const Json& j, T& v, LoadContext&) {
    if constexpr (std::is_same_v<T, float>) {
      v = ReadFloat(j);
    } else {
      if (!j.is_number()) ThrowExpected("a number", j);
      v = j.get<T>();
    }
  }
  static Json Write(const T& v) { return v; }
  static void Copy(const T& s, T& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static const char* TypeName() { return "string"; }
  static void Read(const Json& j, std::string& v, LoadContext& context) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_object() && j.contains("scene")) v = context.ResolveSceneName(j);
    else ThrowExpected("a string", j);
  }
  static Json Write(const std::string& v) { return v; }
  static void Copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
};

// Fixed-size float vectors as JSON arrays ([x, y, z]) or objects ({"x":.., "y":..}).
void ReadFloats(const Json& j, float* out, int count, const char* what);
Json WriteFloats(const float* values, int count);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static const char* TypeName() { return N == 2 ? "vector2" : N == 3 ? "vector3" : "vector4"; }
  static void Read(const Json& j, V& v, LoadContext&) { ReadFloats(j, &v[0], N, TypeName()); }
  static Json Write(const V& v) { return WriteFloats(&v[0], N); }
  static void Copy(const V& s, V& d, CloneContext&) { d = s; }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, int, glm::defaultp>> {
  using V = glm::vec<N, int, glm::defaultp>;
  static const char* TypeName() { return "int vector"; }
  static void Read(const Json& j, V& v, LoadContext&) {
    if (!j.is_array() || j.size() != N) ThrowExpected("an array of whole numbers", j);
    for (glm::length_t i = 0; i < N; ++i) {
      if (!j[i].is_number_integer()) ThrowExpected("an array of whole numbers", j);
      v[i] = static_cast<int>(ReadWholeNumber(j[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
  }
  static Json Write(const V& v) {
    Json out = Json::array();
    for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
  static void Copy(const V& s, V& d, CloneContext&) { d = s; }
};

// Quaternions are written as Euler degrees [x, y, z] (or [x, y, z, w] raw).
template <>
struct FieldCodec<glm::quat> {
  static const char* TypeName() { return "rotation"; }
  static void Read(const Json& j, glm::quat& v, LoadContext&);
  static Json Write(const glm::quat& v);
  static void Copy(const glm::quat& s, glm::quat& d, CloneContext&) { d = s; }
};

// Colours as [r, g, b(, a)] in 0..1, or "#rrggbb(aa)".
template <>
struct FieldCodec<Color> {
  static const char* TypeName() { return "colour"; }
  static void Read(const Json& j, Color& v, LoadContext&);
  static Json Write(const Color& v);
  static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
};

// Enums: by registered name or by number.
const TypeInfo* FindTypeInfo(const std::type_info& type);
void ReadEnum(const Json& j, int& value, const std::type_info& type);
Json WriteEnum(int value, const std::type_info& type);

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* TypeName() { return "enum"; }
  static void Read(const Json& j, E& v, LoadContext&) {
    int value = static_cast<int>(v);
    ReadEnum(j, value, typeid(E));
    v = static_cast<E>(value);
  }
  static Json Write(const E& v) { return WriteEnum(static_cast<int>(v), typeid(E)); }
  static void Copy(const E& s, E& d, CloneContext&) { d = s; }
};

// References.
std::string DescribeObject(const Object* object);
Json WriteReference(const Object* object);

template <typename T>
struct FieldCodec<Ref<T>> {
  static const char* TypeName() { return "reference"; }
  static void Read(const Json& j, Ref<T>& v, LoadContext& context) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    Object* object = context.ResolveReference(j);
    T* typed = object ? dynamic_cast<T*>(object) : nullptr;
    if (object && !typed)
      typed = dynamic_cast<T*>(ComponentOfEntity(object, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
    if (object && !typed)
      throw FieldError("expected a reference to " + std::string(typeid(T).name()) + ", found " + DescribeObject(object));
    v = typed;
  }
  static Json Write(const Ref<T>& v) {
    T* target = v.Get();
    return target ? WriteReference(dynamic_cast<const Object*>(target)) : Json(nullptr);
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& context) {
    T* source = s.Get();
    if (!source) {
      d = nullptr;
      return;
    }
    Object* mapped = context.Remap(dynamic_cast<Object*>(source));
    T* typed = dynamic_cast<T*>(mapped);
    d = typed ? Ref<T>(typed) : s;
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static const char* TypeName() { return "list"; }
  static void Read(const Json& j, std::vector<T>& v, LoadContext& context) {
    if (!j.is_array()) ThrowExpected("a list", j);
    CheckListLength(j);
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(j[i], items[i], context);
      } catch (const FieldError& error) {
        throw error.Prefixed("[" + std::to_string(i) + "]");
      }
    }
    v = std::move(items);
  }
  static Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& item : v) out.push_back(FieldCodec<T>::Write(item));
    return out;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneContext& context) {
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], context);
  }
};

// Converting configured-event arguments to parameters.
template <typename P>
P FromValue(const Value& value) {
  if constexpr (std::is_same_v<P, bool>) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* i = std::get_if<int>(&value)) return *i != 0;
    return false;
  } else if constexpr (std::is_enum_v<P>) {
    if (auto* i = std::get_if<int>(&value)) return static_cast<P>(*i);
    return P{};
  } else if constexpr (std::is_integral_v<P>) {
    if (auto* i = std::get_if<int>(&value)) return static_cast<P>(*i);
    if (auto* f = std::get_if<float>(&value)) return static_cast<P>(*f);
    return P{};
  } else if constexpr (std::is_floating_point_v<P>) {
    if (auto* f = std::get_if<float>(&value)) return static_cast<P>(*f);
    if (auto* i = std::get_if<int>(&value)) return static_cast<P>(*i);
    return P{};
  } else if constexpr (std::is_same_v<P, std::string>) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
  } else if constexpr (std::is_pointer_v<P>) {
    if (auto* r = std::get_if<Ref<Object>>(&value)) return dynamic_cast<P>(r->Get());
    return nullptr;
  } else if constexpr (std::is_class_v<P> && std::is_copy_constructible_v<P>) {
    // An event's own record argument (see value.h).
    if (auto* any = std::get_if<std::any>(&value))
      if (auto* record = std::any_cast<P>(any)) return *record;
    if constexpr (std::is_default_constructible_v<P>) return P{};
    else throw std::invalid_argument(std::string("a configured event passed no ") + typeid(P).name());
  } else {
    static_assert(sizeof(P) == 0, "this parameter type cannot come from a configured event");
  }
}

}  // namespace host
