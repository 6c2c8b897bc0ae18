/*
 * Fills a type registry with the host types and then the render types, by handing the same
 * registry to the static Register of each render class.
 */
#include "host/render/register_render_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/line_renderer.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/render_settings.h"
#include "host/render/trail_renderer.h"

namespace host {

void RegisterRenderTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  // The function's own address identifies this group of types, so no separate id has to be kept
  // unique by hand.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterRenderTypes), [](TypeRegistry& r) {
    Camera::Register(r);
    Light::Register(r);
    SceneRenderSettings::Register(r);
    Material::Register(r);
    Renderer::Register(r);
    MeshRenderer::Register(r);
    LineRenderer::Register(r);
    TrailRenderer::Register(r);
    ParticleSystem::Register(r);
  });
}

}  // namespace host
