#pragma once
// TypeRegistry: every type that data can name, with its configurable fields and the methods that
// configured events may call. Registration is explicit and sits next to each type, in a static
// `Register(host::TypeRegistry&)` of the type (so it may name private `m_` fields):
//
//   registry.Type<Tower>("TowerDefense.Towers.Tower")
//       .Base<Targetable>()
//       .Field("towerName", &Tower::towerName)
//       .Field("purchaseCost", &Tower::purchaseCost)
//       .Method("Sell", &Tower::Sell);
//   registry.Record<SpawnInstruction>("TowerDefense.Level.SpawnInstruction").Field(...);
//   registry.Enum<LevelState>("TowerDefense.Level.LevelState", {{"Intro", LevelState::Intro}, ...});
//
// Field types: bool, int, float, double, std::string, enums, glm vectors and quaternions, Color,
// Ref<T> of objects and interfaces, std::vector of any of those, registered records, and
// ConfiguredEvent. A type's own field codec may be added by specialising host::FieldCodec<T>.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/frame_hooks.h"
#include "host/core/object.h"
#include "host/core/value.h"

namespace host {

class Component;
class DataAsset;
class LoadContext;
class CloneContext;
using Json = nlohmann::json;

enum class TypeKind { Component, Asset, Record, Enum, Other };

struct FieldInfo {
  std::string name;
  std::string valueType;  // for messages and the inspector
  std::optional<double> maxValue;  // counts registered with AtMost
  // `self` points at the exact type the field was registered on.
  std::function<void(void* self, const Json& value, LoadContext& context)> read;
  std::function<Json(const void* self)> write;
  std::function<void(const void* source, void* target, CloneContext& context)> copy;
};

struct MethodInfo {
  std::string name;
  std::size_t parameterCount = 0;
  std::function<void(void* self, std::span<const Value> arguments)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  TypeKind kind = TypeKind::Other;
  const TypeInfo* base = nullptr;
  std::function<void*(void*)> toBase;            // pointer to this type → pointer to `base`
  std::function<void*(Object*)> fromObject;      // Object types: the object as this type
  std::function<std::unique_ptr<Object>()> createObject;  // concrete Object types
  std::vector<FieldInfo> fields;                 // own fields, in registration order
  std::vector<MethodInfo> methods;
  std::vector<std::pair<std::string, int>> enumValues;

  // Looks through this type and its bases. `self` is adjusted for the type that owns the member.
  const FieldInfo* FindField(std::string_view name, void*& self) const;
  const MethodInfo* FindMethod(std::string_view name, void*& self) const;
  bool IsA(const TypeInfo& other) const;
  // Every field of this type and its bases, base fields first.
  void ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& visit) const;
  void ForEachField(const void* self, const std::function<void(const FieldInfo&, const void*)>& visit) const;
};

template <typename T>
class TypeBuilder;

class TypeRegistry {
 public:
  // The process-wide registry that loading and instantiation use.
  static TypeRegistry& Global();

  template <typename T>
  TypeBuilder<T> Type(std::string name);
  template <typename T>
  TypeBuilder<T> Record(std::string name);
  template <typename E>
  void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <typename T>
  const TypeInfo* Find() const { return Find(typeid(T)); }
  // The registered type of an object's dynamic type, or of the nearest registered base (null if none).
  const TypeInfo* TypeOf(const Object& object) const;
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return m_Types; }

  // Runs each registration function once per process (safe to call from every test).
  void EnsureRegistered(const void* key, const std::function<void(TypeRegistry&)>& registration);

  TypeInfo& Add(std::string name, std::type_index type, TypeKind kind);

 private:
  std::vector<std::unique_ptr<TypeInfo>> m_Types;
  std::unordered_map<std::string, TypeInfo*> m_ByName;
  std::unordered_map<std::type_index, TypeInfo*> m_ByType;
  std::vector<const void*> m_Registered;
};

}  // namespace host

#include "host/content/field_codec.h"

namespace host {

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : m_Info(info) {}

  template <typename B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    m_Info.base = TypeRegistry::Global().Find(typeid(B));
    if (!m_Info.base) throw std::logic_error("register " + std::string(typeid(B).name()) + " before " + m_Info.name);
    m_Info.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    return *this;
  }

  template <typename M, typename C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo field;
    field.name = std::move(name);
    field.valueType = FieldCodec<M>::TypeName();
    field.read = [member](void* self, const Json& value, LoadContext& context) {
      FieldCodec<M>::Read(value, static_cast<T*>(self)->*member, context);
    };
    field.write = [member](const void* self) { return FieldCodec<M>::Write(static_cast<const T*>(self)->*member); };
    field.copy = [member](const void* source, void* target, CloneContext& context) {
      FieldCodec<M>::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(target)->*member, context);
    };
    m_Info.fields.push_back(std::move(field));
    return *this;
  }

  // A count that sizes memory or work: data may give it at most `limit` (see AtMost).
  template <typename M, typename C>
  TypeBuilder& Field(std::string name, M C::*member, AtMost limit) {
    Field(std::move(name), member);
    FieldInfo& field = m_Info.fields.back();
    field.maxValue = limit.value;
    field.read = [read = std::move(field.read), limit](void* self, const Json& value, LoadContext& context) {
      CheckAtMost(value, limit);
      read(self, value, context);
    };
    return *this;
  }

  // A field read and written through accessors (for values that need a setter's side effects).
  template <typename V>
  TypeBuilder& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    FieldInfo field;
    field.name = std::move(name);
    field.valueType = FieldCodec<V>::TypeName();
    field.read = [set](void* self, const Json& value, LoadContext& context) {
      V v{};
      FieldCodec<V>::Read(value, v, context);
      set(*static_cast<T*>(self), std::move(v));
    };
    field.write = [get](const void* self) { return FieldCodec<V>::Write(get(*static_cast<const T*>(self))); };
    field.copy = [get, set](const void* source, void* target, CloneContext& context) {
      V v{};
      FieldCodec<V>::Copy(get(*static_cast<const T*>(source)), v, context);
      set(*static_cast<T*>(target), std::move(v));
    };
    m_Info.fields.push_back(std::move(field));
    return *this;
  }

  template <typename R, typename C, typename... P>
  TypeBuilder& Method(std::string name, R (C::*method)(P...)) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo info;
    info.name = std::move(name);
    info.parameterCount = sizeof...(P);
    info.invoke = [method](void* self, std::span<const Value> arguments) {
      CallWithValues(static_cast<T*>(self), method, arguments, std::index_sequence_for<P...>{});
    };
    m_Info.methods.push_back(std::move(info));
    return *this;
  }

 private:
  template <typename R, typename C, typename... P, std::size_t... I>
  static void CallWithValues(T* self, R (C::*method)(P...), std::span<const Value> arguments,
                             std::index_sequence<I...>) {
    (self->*method)(FromValue<std::decay_t<P>>(I < arguments.size() ? arguments[I] : Value())...);
  }

  TypeInfo& m_Info;
};

template <typename T>
TypeBuilder<T> TypeRegistry::Type(std::string name) {
  static_assert(std::is_base_of_v<Object, T>, "Type<T> is for host objects; use Record<T> for plain data");
  TypeKind kind = TypeKind::Other;
  if constexpr (std::is_base_of_v<Component, T>) kind = TypeKind::Component;
  if constexpr (std::is_base_of_v<DataAsset, T>) kind = TypeKind::Asset;
  TypeInfo& info = Add(std::move(name), typeid(T), kind);
  info.fromObject = [](Object* object) -> void* { return static_cast<T*>(object); };
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.createObject = [] {
      auto made = std::make_unique<T>();
      KeepFrameHooksOf(*made);
      return std::unique_ptr<Object>(std::move(made));
    };
  return TypeBuilder<T>(info);
}

template <typename T>
TypeBuilder<T> TypeRegistry::Record(std::string name) {
  static_assert(std::is_default_constructible_v<T>);
  return TypeBuilder<T>(Add(std::move(name), typeid(T), TypeKind::Record));
}

template <typename E>
void TypeRegistry::Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
  TypeInfo& info = Add(std::move(name), typeid(E), TypeKind::Enum);
  for (const auto& [valueName, value] : values) info.enumValues.emplace_back(valueName, static_cast<int>(value));
}

}  // namespace host

#include "host/content/configured_event_codec.h"
