/*
 * Builds an entity around its Transform, owns its components and turns changes of the active flag
 * into engine calls. The engine is told only while the entity is live, so template data changes
 * silently.
 */
#include "host/core/entity.h"

#include <algorithm>

#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/errors.h"

namespace host {

Entity::Entity(std::string name) {
  set_name(std::move(name));
  // Added directly because AddComponent refuses a Transform; being first, it outlives the other
  // components in the destructor.
  auto transform = std::make_unique<Transform>();
  transform->m_Entity = this;
  transform->m_Transform = transform.get();
  m_Transform = transform.get();
  m_Components.push_back(std::move(transform));
}

Entity::~Entity() {
  // Components go in reverse order of addition; the transform (first) goes last.
  while (!m_Components.empty()) m_Components.pop_back();
}

void Entity::set_layer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("A layer must be between 0 and 31", "layer");
  m_Layer = layer;
}

bool Entity::activeInHierarchy() const {
  for (const Transform* t = m_Transform; t != nullptr; t = t->parent())
    if (!t->entity().m_ActiveSelf) return false;
  return true;
}

void Entity::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  // Sampled on both sides of the write: under an inactive parent both are false, so the flag is
  // stored but the engine isn't called.
  const bool wasActive = activeInHierarchy();
  m_ActiveSelf = active;
  const bool isActive = activeInHierarchy();
  if (!isLive() || wasActive == isActive) return;
  if (isActive) m_Engine->ActivateTree(*this);
  else m_Engine->DeactivateTree(*this);
}

Component& Entity::AddComponent(std::unique_ptr<Component> component) {
  if (dynamic_cast<Transform*>(component.get()))
    throw InvalidOperationError("An entity has exactly one Transform");
  component->m_Entity = this;
  component->m_Transform = m_Transform;
  Component& result = *component;
  m_Components.push_back(std::move(component));
  // Comes after the back-pointers and the ownership are set, since hooks run from here may already
  // look up components.
  if (isLive()) m_Engine->OnComponentAdded(*this, result);
  return result;
}

void Entity::RemoveComponent(Component& component) {
  // Matches by address; erasing destroys the component, and one not owned here is ignored.
  auto it = std::find_if(m_Components.begin(), m_Components.end(),
                         [&](const auto& owned) { return owned.get() == &component; });
  if (it != m_Components.end()) m_Components.erase(it);
}

}  // namespace host
