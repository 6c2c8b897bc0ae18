#pragma once
// The objects a registered field refers to. The registry writes a reference as the target's name
// only, which does not say which of several same-named entities it is; its copy function, though,
// hands the target object itself to the clone context it is given. ReferencedObjects asks the field
// to copy onto itself with a context that notes the object and throws before anything is assigned,
// so the field is never written and no setter runs. A list of references is probed item by item.

#include <vector>

namespace host {
struct FieldInfo;
class Object;
}  // namespace host

namespace client {

// The live objects a "reference" field, or a "list" of references, points at, in order (none
// for null items or other kinds of field). `self` is as the registry hands it to the field.
std::vector<host::Object*> ReferencedObjects(const host::FieldInfo& field, void* self);

}  // namespace client
