#include "host/core/scene.h"

#include <algorithm>

#include "host/core/entity.h"

namespace host {

Entity* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Entity* root : m_Roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->entity();
  }
  return nullptr;
}

void Scene::AddRoot(Entity& entity) {
  if (std::find(m_Roots.begin(), m_Roots.end(), &entity) == m_Roots.end()) m_Roots.push_back(&entity);
}

void Scene::RemoveRoot(Entity& entity) { std::erase(m_Roots, &entity); }

}  // namespace host
