/*
 * Keeps the table of types that data can name and finds entries by name or by C++ type. Add
 * creates an entry, which a builder then fills with members and links to its base. Member lookups
 * and field walks follow those base links, converting the object pointer at each step to suit the
 * type that owns the member.
 */
#include "host/content/type_registry.h"

#include <algorithm>

#include "host/core/entity.h"

namespace host {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry& registry = *new TypeRegistry;  // never destroyed: objects of static lifetime ask it at exit
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeKind kind) {
  if (m_ByName.count(name)) throw std::logic_error("type \"" + name + "\" is registered twice");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  info->kind = kind;
  TypeInfo& result = *info;
  m_ByName[name] = &result;
  m_ByType[type] = &result;
  // Moving the unique_ptr leaves the TypeInfo at its address, so map entries, base links and
  // builder references stay valid as this vector grows.
  m_Types.push_back(std::move(info));
  return result;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = m_ByName.find(std::string(name));
  return it == m_ByName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = m_ByType.find(type);
  return it == m_ByType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const { return Find(typeid(object)); }

void TypeRegistry::EnsureRegistered(const void* key, const std::function<void(TypeRegistry&)>& registration) {
  if (std::find(m_Registered.begin(), m_Registered.end(), key) != m_Registered.end()) return;
  // Recorded before the call, so a registration that asks for its own key again returns at once
  // instead of recursing.
  m_Registered.push_back(key);
  registration(*this);
}

// Own fields come first, so a derived field hides a base one of the same name. A null self is left
// null; after a miss, any other self points at the root base.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName, void*& self) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const FieldInfo& field : t->fields)
      if (field.name == fieldName) return &field;
    if (t->base && self) self = t->toBase(self);
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, void*& self) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const MethodInfo& method : t->methods)
      if (method.name == methodName) return &method;
    if (t->base && self) self = t->toBase(self);
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& visit) const {
  if (base) base->ForEachField(toBase(self), visit);
  for (const FieldInfo& field : fields) visit(field, self);
}

void TypeInfo::ForEachField(const void* self, const std::function<void(const FieldInfo&, const void*)>& visit) const {
  // The const_cast only satisfies toBase, which takes void*; the result goes on as const.
  if (base) base->ForEachField(static_cast<const void*>(toBase(const_cast<void*>(self))), visit);
  for (const FieldInfo& field : fields) visit(field, self);
}

}  // namespace host
