#pragma once
// Ref<T>: a non-owning, liveness-checked reference. It resolves to null once its object is
// destroyed, so "a destroyed entity counts as absent" holds everywhere by construction.
// T may be any host Object type or an interface implemented by one (the handle then belongs to the
// implementing object). Store Ref<T> for anything you do not own; raw pointers only within a call.

#include <cstddef>
#include <type_traits>

#include "host/core/object.h"

namespace host {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From an object of a type derived from Object (or an interface whose dynamic object is one).
  Ref(T* pointer) : m_Pointer(pointer) {
    if (pointer) m_Handle = HandleOf(pointer);
  }
  Ref(T& object) : Ref(&object) {}
  // From a pointer and the object that owns its lifetime (for interfaces of non-Object owners).
  Ref(T* pointer, const Object& owner) : m_Pointer(pointer), m_Handle(owner.handle()) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : m_Pointer(other.RawPointer()), m_Handle(other.handle()) {}

  // The object, or null when none was set or it has been destroyed.
  T* Get() const { return m_Pointer && Object::IsLive(m_Handle) ? m_Pointer : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Whether something was ever assigned (a destroyed object still counts; for "missing reference"
  // diagnostics that distinguish "never set" from "gone").
  bool IsAssigned() const { return m_Pointer != nullptr; }
  void Reset() { *this = Ref(); }

  ObjectHandle handle() const { return m_Handle; }
  T* RawPointer() const { return m_Pointer; }

  // Two refs are equal when they name the same object (both null counts as equal).
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  static ObjectHandle HandleOf(T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return pointer->handle();
    } else {
      const Object* object = dynamic_cast<const Object*>(pointer);
      return object ? object->handle() : ObjectHandle{};
    }
  }

  T* m_Pointer = nullptr;
  ObjectHandle m_Handle;
};

}  // namespace host
