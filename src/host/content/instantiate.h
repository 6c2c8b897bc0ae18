#pragma once
// Instantiate: a fresh live copy of an entity tree (a template's inert root or a live entity).
// Every registered field of every component is copied; references into the copied tree point into
// the copy, all others are kept. The copy joins the active scene (or its parent's) and its
// Awake/OnEnable run before Instantiate returns. Components of unregistered types cannot be copied.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/core/entity.h"

namespace host {

Entity& Instantiate(const Entity& original, Transform* parent = nullptr);
Entity& Instantiate(const Entity& original, const glm::vec3& position, const glm::quat& rotation,
                    Transform* parent = nullptr);

// The copy's counterpart of `component`.
template <typename T>
T& Instantiate(const T& component, Transform* parent = nullptr);
template <typename T>
T& Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr);

namespace detail {
// Instantiates the entity of `component` and returns the copy of that component.
Component& InstantiateComponent(const Component& component, const glm::vec3* position, const glm::quat* rotation,
                                Transform* parent);
}  // namespace detail

template <typename T>
T& Instantiate(const T& component, Transform* parent) {
  return static_cast<T&>(detail::InstantiateComponent(component, nullptr, nullptr, parent));
}
template <typename T>
T& Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  return static_cast<T&>(detail::InstantiateComponent(component, &position, &rotation, parent));
}

}  // namespace host
