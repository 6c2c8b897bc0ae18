#include "host/core/scene.h"

#include <algorithm>
#include <iterator>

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
  if (entity.m_RootOf == this) return;
  entity.m_RootOf = this;
  m_Roots.push_back(&entity);
}

void Scene::RemoveRoot(Entity& entity) {
  if (entity.m_RootOf != this) return;
  entity.m_RootOf = nullptr;
  // From the end: the roots that come and go (pooled effects let loose) are the latest arrivals.
  const auto it = std::find(m_Roots.rbegin(), m_Roots.rend(), &entity);
  if (it != m_Roots.rend()) m_Roots.erase(std::next(it).base());
}

}  // namespace host
