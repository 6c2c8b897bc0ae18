#include "host/render/render_world.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/time.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/line_renderer.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/trail_renderer.h"

namespace host {
// Unordered lists: each member keeps its index so removal is a swap with the last entry.
template <typename T>
void RenderWorld::AddIndexed(std::vector<T*>& list, T& item) {
  if (item.m_RenderIndex >= 0) return;
  item.m_RenderIndex = static_cast<int>(list.size());
  list.push_back(&item);
}

template <typename T>
void RenderWorld::RemoveIndexed(std::vector<T*>& list, T& item) {
  const int index = item.m_RenderIndex;
  if (index < 0) return;
  T* last = list.back();
  list[static_cast<std::size_t>(index)] = last;
  last->m_RenderIndex = index;
  list.pop_back();
  item.m_RenderIndex = -1;
}

RenderWorld* RenderWorld::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetOrAddSystem<RenderWorld>() : nullptr;
}

RenderWorld* RenderWorld::Of(const Component& component) {
  Engine* engine = component.entity().engine();
  return engine ? &engine->GetOrAddSystem<RenderWorld>() : nullptr;
}

Light* RenderWorld::mainLight() const {
  Light* best = nullptr;
  for (Light* light : m_Lights)
    if (light->type == LightType::Directional && (!best || light->intensity > best->intensity)) best = light;
  return best;
}

// How many entries ahead the loops below ask for the next objects' memory: the objects are scattered
// over the heap, and waiting for each in turn is most of what stepping them costs.
constexpr std::size_t k_PrefetchAhead = 8;

void RenderWorld::LateUpdate(float deltaTime) {
  // Indexed loops: a particle system's hooks cannot run from here, but keep it robust to growth.
  for (std::size_t i = 0; i < m_ParticleSystems.size(); ++i) {
    if (i + k_PrefetchAhead < m_ParticleSystems.size()) m_ParticleSystems[i + k_PrefetchAhead]->PrefetchState();
    if (i + k_PrefetchAhead / 2 < m_ParticleSystems.size()) m_ParticleSystems[i + k_PrefetchAhead / 2]->PrefetchParticles();
    m_ParticleSystems[i]->Simulate(deltaTime);
  }
  const double now = Time::timeAsDouble();
  for (std::size_t i = 0; i < m_TrailRenderers.size(); ++i) {
    if (i + k_PrefetchAhead < m_TrailRenderers.size()) m_TrailRenderers[i + k_PrefetchAhead]->PrefetchState();
    if (i + k_PrefetchAhead / 2 < m_TrailRenderers.size()) m_TrailRenderers[i + k_PrefetchAhead / 2]->PrefetchPoints();
    m_TrailRenderers[i]->Tick(now);
  }
}

void RenderWorld::Add(Camera& camera) {
  if (std::find(m_Cameras.begin(), m_Cameras.end(), &camera) == m_Cameras.end()) m_Cameras.push_back(&camera);
}
void RenderWorld::Remove(Camera& camera) { std::erase(m_Cameras, &camera); }

void RenderWorld::Add(Light& light) { AddIndexed(m_Lights, light); }
void RenderWorld::Remove(Light& light) { RemoveIndexed(m_Lights, light); }
void RenderWorld::Add(MeshRenderer& r) { AddIndexed(m_MeshRenderers, r); }
void RenderWorld::Remove(MeshRenderer& r) { RemoveIndexed(m_MeshRenderers, r); }
void RenderWorld::Add(LineRenderer& r) { AddIndexed(m_LineRenderers, r); }
void RenderWorld::Remove(LineRenderer& r) { RemoveIndexed(m_LineRenderers, r); }
void RenderWorld::Add(TrailRenderer& r) { AddIndexed(m_TrailRenderers, r); }
void RenderWorld::Remove(TrailRenderer& r) { RemoveIndexed(m_TrailRenderers, r); }
void RenderWorld::Add(ParticleSystem& s) { AddIndexed(m_ParticleSystems, s); }
void RenderWorld::Remove(ParticleSystem& s) { RemoveIndexed(m_ParticleSystems, s); }

}  // namespace host
