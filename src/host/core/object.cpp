/*
 * Gives each object a slot and generation in a process-wide table, and resolves a handle while its
 * generation still matches the slot's. Construction takes a freed slot or grows the table;
 * invalidation ends the handles, and the destructor then frees the slot. Destruction requests go
 * to the current engine.
 */
#include "host/core/object.h"

#include <typeinfo>
#include <vector>

#include "host/content/type_registry.h"
#include "host/core/engine.h"

namespace host {
namespace {

}  // namespace

// Slot 0 is reserved so a default handle never resolves.
struct ObjectTable {
  std::vector<Object*> objects{nullptr};
  std::vector<std::uint32_t> generations{0};
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;

  ObjectTable() { Publish(); }
  // Appending can move the vector's storage, so the inline liveness check needs a fresh pointer
  // and count after the table grows.
  void Publish() {
    Object::s_Generations = generations.data();
    Object::s_SlotCount = generations.size();
  }
};

namespace {

// Never destroyed: objects of static lifetime (an engine kept in a static) may be destroyed at exit
// after everything else, and still need their slots.
ObjectTable& Table() {
  static ObjectTable& table = *new ObjectTable;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  std::uint32_t slot;
  if (!table.freeSlots.empty()) {
    slot = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(table.objects.size());
    table.objects.push_back(nullptr);
    table.generations.push_back(0);
    table.Publish();
  }
  table.objects[slot] = this;
  // A new slot's first object gets generation 1; invalidation makes it 2, and the next object
  // there gets 3, so old handles stay dead.
  m_Handle = {slot, ++table.generations[slot]};
  ++table.live;
}

Object::~Object() {
  Invalidate();
  ObjectTable& table = Table();
  if (m_Handle.slot != 0) {
    // The slot becomes reusable here, not in Invalidate, so no new object can take it during
    // teardown.
    table.objects[m_Handle.slot] = nullptr;
    table.freeSlots.push_back(m_Handle.slot);
  }
}

void Object::Invalidate() {
  ObjectTable& table = Table();
  if (m_Handle.slot == 0 || table.objects[m_Handle.slot] != this) return;
  // An owner may invalidate before the destructor does so again; the second call finds a newer
  // generation and leaves the live count alone.
  if (table.generations[m_Handle.slot] == m_Handle.generation) {
    ++table.generations[m_Handle.slot];  // every outstanding handle now misses
    --table.live;
  }
}

Object* Object::Resolve(ObjectHandle handle) {
  return IsLive(handle) ? Table().objects[handle.slot] : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

std::string Object::typeName() const {
  if (const TypeInfo* info = TypeRegistry::Global().Find(typeid(*this))) return info->name;
  return typeid(*this).name();
}

std::string Object::ToString() const { return m_Name + " (" + typeName() + ")"; }

void Destroy(Object* object) {
  if (object == nullptr || !object->IsAlive()) return;
  if (Engine* engine = Engine::Current()) engine->ScheduleDestroy(*object);
  else DestroyImmediate(object);
}

void DestroyImmediate(Object* object) {
  if (object == nullptr || !object->IsAlive()) return;
  if (Engine* engine = Engine::Current()) engine->DestroyNow(*object);
}

}  // namespace host
