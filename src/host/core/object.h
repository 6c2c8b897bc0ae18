#pragma once
// Object: the base of everything the host tracks (entities, components, data assets).
//
// Every object owns a slot in a process-wide table; the slot's generation changes when the object
// is destroyed, so handles (Ref<T>) to it resolve to null from then on and never dangle.
// Destroy(obj) takes effect at the end of the current frame; DestroyImmediate(obj) at once.
// Objects are owned by their container (an entity owns its components, the engine its entities,
// the asset store its assets): game code never deletes them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

struct ObjectHandle {
  std::uint32_t slot = 0;        // 0 is never a live slot
  std::uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return m_Name; }
  void set_name(std::string name) { m_Name = std::move(name); }

  ObjectHandle handle() const { return m_Handle; }
  // False once the object has been destroyed (or is being torn down).
  bool IsAlive() const { return IsLive(m_Handle); }
  // True between Destroy() and the end of the frame that carries it out.
  bool IsDestroyScheduled() const { return m_DestroyScheduled; }

  // The registered type name of the dynamic type ("TowerDefense.Level.LevelManager"), or the
  // C++ name when the type is not registered.
  std::string typeName() const;
  // Text form used in messages: "name (TypeName)".
  virtual std::string ToString() const;

  // Whether a handle still names a live object (inline: refs ask it on every use).
  static bool IsLive(ObjectHandle handle) {
    return handle.slot != 0 && handle.slot < s_SlotCount && s_Generations[handle.slot] == handle.generation;
  }
  // The live object a handle names, or null.
  static Object* Resolve(ObjectHandle handle);
  // Number of live objects (for the inspector and leak checks in tests).
  static std::size_t LiveCount();

 protected:
  // Called by owners when they begin tearing the object down: from here on refs resolve to null.
  void Invalidate();

 private:
  friend class Engine;
  friend class Entity;
  friend struct ObjectTable;
  // A view of the object table's generations (object.cpp keeps it in step as the table grows).
  static inline const std::uint32_t* s_Generations = nullptr;
  static inline std::size_t s_SlotCount = 0;

  std::string m_Name;
  ObjectHandle m_Handle;
  bool m_DestroyScheduled = false;
};

// Schedules destruction at the end of the frame (entities, components and assets alike).
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }
// Destroys at once, running OnDisable/OnDestroy before it returns.
void DestroyImmediate(Object* object);

}  // namespace host
