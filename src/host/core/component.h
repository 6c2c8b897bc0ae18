#pragma once
// Component: a part of an entity. Owned by its entity; lives exactly as long as it, unless destroyed
// on its own. Behaviour (behaviour.h) adds the enabled flag and the lifecycle hooks.

#include <vector>

#include "host/core/object.h"

namespace host {

class Entity;
class Transform;

class Component : public Object {
 public:
  Entity& entity() const { return *m_Entity; }
  Transform& transform() const { return *m_Transform; }
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Shorthands for the entity's lookups.
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  std::string ToString() const override;
  // Whether this is a Behaviour (see AsBehaviour in behaviour.h).
  bool isBehaviour() const { return m_IsBehaviour; }

  // The components of the same entity that cannot work without this one (a RectTransform's UI
  // parts). While one of them lives, destroying this component on its own is refused with an error;
  // destroyed together in one frame, this one goes after them. Destroying the entity takes them all.
  virtual void GetDependents(std::vector<const Component*>& out) const {}

 private:
  friend class Entity;
  friend class Behaviour;
  bool m_IsBehaviour = false;
  Entity* m_Entity = nullptr;
  Transform* m_Transform = nullptr;  // the entity's, kept here so the hot lookup is one load
};

}  // namespace host
