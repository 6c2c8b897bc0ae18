#pragma once
// SerializableInterface<T>: a configured reference to an object (entity, behaviour or data asset)
// that is used through an interface T it implements. The referenced object must also implement
// ISerializableInterface. In data: {"asset": "..."} or {"ref": "..."} (or {"objectReference": ...}).

#include "host/content/field_codec_fwd.h"
#include "host/core/errors.h"
#include "host/core/ref.h"

namespace Core::Utilities {

// Marker for objects that may be referenced through a SerializableInterface.
class ISerializableInterface {
 public:
  virtual ~ISerializableInterface() = default;
};

class SerializableInterface {
 public:
  host::Ref<host::Object> objectReference;
};

template <typename T>
class SerializableInterfaceOf : public SerializableInterface {
 public:
  // The referenced object as T (cached; the cache is never cleared); null without a reference.
  // An object that is not an ISerializableInterface, or not a T, is an invalid-cast error.
  T* GetInterface() {
    if (m_InterfaceReference == nullptr && objectReference) {
      auto* marker = dynamic_cast<ISerializableInterface*>(objectReference.Get());
      if (!marker) throw host::InvalidCastError("Unable to cast object of type '" + objectReference->typeName() + "' to type 'ISerializableInterface'.");
      T* typed = dynamic_cast<T*>(marker);
      if (!typed) throw host::InvalidCastError("Unable to cast object of type '" + objectReference->typeName() + "' to the interface type.");
      m_InterfaceReference = typed;
    }
    return m_InterfaceReference;
  }

 private:
  T* m_InterfaceReference = nullptr;
};

}  // namespace Core::Utilities

// How configured fields of this type read and write; defined in serializable_interface_codec.h,
// which a file registering such a field includes.
namespace host {
template <typename T>
struct FieldCodec<Core::Utilities::SerializableInterfaceOf<T>>;
}  // namespace host
