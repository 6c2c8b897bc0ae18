#pragma once
// Scene: a named set of root entities in hierarchy order. The engine owns the entities; a scene only
// orders its roots. The persistent scene holds entities that survive scene loads.

#include <string>
#include <vector>

namespace host {

class Entity;

class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false)
      : m_Name(std::move(name)), m_Persistent(persistent) {}

  const std::string& name() const { return m_Name; }
  bool isPersistent() const { return m_Persistent; }
  const std::vector<Entity*>& roots() const { return m_Roots; }
  // Finds a root by name, or a descendant by "Root/Child/..." path.
  Entity* Find(std::string_view path) const;

 private:
  friend class Engine;
  friend class Transform;
  void AddRoot(Entity& entity);
  void RemoveRoot(Entity& entity);

  std::string m_Name;
  bool m_Persistent;
  std::vector<Entity*> m_Roots;
};

}  // namespace host
