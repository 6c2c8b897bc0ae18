#pragma once
// Entity: a named node of a scene with a Transform and owned components.
//
// Live entities belong to the engine and to one scene (or the persistent scene once marked to survive
// scene loads). Inert entities are template data: they belong to no scene and receive no hooks; code
// reads them and Instantiate copies them. Create live entities with Engine::CreateEntity or
// Instantiate, never with new.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/core/component.h"
#include "host/core/frame_hooks.h"
#include "host/core/transform.h"

namespace host {

class Engine;
class Scene;

class Entity final : public Object {
 public:
  explicit Entity(std::string name = "Entity");
  ~Entity() override;

  Transform& transform() { return *m_Transform; }
  const Transform& transform() const { return *m_Transform; }

  const std::string& tag() const { return m_Tag; }
  void set_tag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
  int layer() const { return m_Layer; }
  void set_layer(int layer);

  // Own active flag, and whether it and every ancestor are active.
  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Live: in a scene of a running engine (not template data, not being destroyed).
  bool isLive() const { return m_Engine != nullptr && m_Scene != nullptr; }
  Scene* scene() const { return m_Scene; }
  Engine* engine() const { return m_Engine; }
  bool survivesSceneLoads() const { return m_SurvivesSceneLoads; }

  // Components. AddComponent on a live active entity runs Awake/OnEnable before it returns.
  // AddComponent<T> records which frame hooks T has (frame_hooks.h); the overload taking a made
  // component keeps what its maker recorded (the type registry's factories do).
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    KeepFrameHooksOf(result);
    AddComponent(std::move(component));
    return result;
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

  template <typename T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) return m_Transform;
    for (const auto& component : m_Components)
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : m_Components)
      if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
  }
  template <typename T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // Depth first from this entity; inactive entities are skipped unless asked for.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This entity first, then each ancestor.
  template <typename T>
  T* GetComponentInParent() const;

  std::string ToString() const override { return name(); }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  void RemoveComponent(Component& component);

  Transform* m_Transform;  // also the first entry of m_Components
  std::vector<std::unique_ptr<Component>> m_Components;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_SurvivesSceneLoads = false;
  Engine* m_Engine = nullptr;
  Scene* m_Scene = nullptr;
  Scene* m_RootOf = nullptr;  // the scene whose root list holds it (Scene keeps it)
};

template <typename T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const Transform* child : m_Transform->children())
    if (T* found = child->entity().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <typename T>
void Entity::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  GetComponents<T>(out);
  for (const Transform* child : m_Transform->children())
    child->entity().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* Entity::GetComponentInParent() const {
  for (const Transform* t = m_Transform; t != nullptr; t = t->parent())
    if (T* found = t->entity().GetComponent<T>()) return found;
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const { return m_Entity->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_Entity->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const { return m_Entity->GetComponentInParent<T>(); }
template <typename T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  m_Entity->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace host
