#include "client/inspector/reference_probe.h"

#include <cstddef>

#include "host/content/field_codec.h"
#include "host/content/type_registry.h"

namespace client {
namespace {

struct Found {
  host::Object* object;
};

// Lets the first `skip` references through unchanged (each is assigned to itself) and stops the copy
// at the next one by throwing it.
class ProbeContext final : public host::CloneContext {
 public:
  explicit ProbeContext(std::size_t skip) : m_Skip(skip) {}
  host::Object* Remap(host::Object* source) const override {
    if (m_Seen++ < m_Skip) return source;
    throw Found{source};
  }

 private:
  std::size_t m_Skip;
  mutable std::size_t m_Seen = 0;
};

bool IsReference(const host::Json& value) { return value.is_object() && value.contains("object"); }

}  // namespace

std::vector<host::Object*> ReferencedObjects(const host::FieldInfo& field, void* self) {
  std::vector<host::Object*> objects;
  if (!field.copy || !field.write) return objects;
  // How many references to look for: the copy meets only the non-null ones, and must never run to
  // its end (a property's setter would be called).
  std::size_t count = 0;
  try {
    const host::Json value = field.write(self);
    if (field.valueType == "reference" && IsReference(value)) count = 1;
    if (field.valueType == "list" && value.is_array())
      for (const host::Json& item : value) {
        if (IsReference(item))
          ++count;
        else if (!item.is_null())
          return objects;  // a list of something else
      }
  } catch (const std::exception&) {
    return objects;
  }
  for (std::size_t k = 0; k < count; ++k) {
    ProbeContext context(k);
    try {
      field.copy(self, self, context);
      break;  // fewer references than written: nothing more to find
    } catch (const Found& found) {
      objects.push_back(found.object);
    } catch (const std::exception&) {
      break;
    }
  }
  return objects;
}

}  // namespace client
