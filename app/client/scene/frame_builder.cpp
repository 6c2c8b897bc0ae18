/*
 * Turns the engine's live render state into flat lists that a renderer can draw without touching
 * the engine. Build writes the lighting first, then sorts the enabled cameras and, for each one,
 * appends the meshes, particles and ribbons its culling mask lets through. A view owns no items:
 * it holds a start and a count into the shared lists, so an object seen by two cameras is listed
 * twice. The lists are only appended to, so the caller empties the frame beforehand.
 */
#include "client/scene/frame_builder.h"

#include <algorithm>
#include <cmath>

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/line_renderer.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/render_world.h"
#include "host/render/trail_renderer.h"

namespace client {
namespace {

glm::vec3 Rgb(const host::Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const host::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The shift binds tighter than the &, so this tests the layer's own bit: a mask of 5 (binary 101)
// shows layers 0 and 2 and hides layer 1.
bool OnShownLayer(const host::Component& component, int cullingMask) {
  return (cullingMask >> component.entity().layer() & 1) != 0;
}

// The mesh kinds of the host and of the client are listed in the same order.
static_assert(static_cast<int>(host::BuiltinMesh::Quad) == static_cast<int>(MeshKind::Quad));

}  // namespace

void FrameBuilder::Build(host::Engine& engine, RenderFrame& frame) {
  host::RenderWorld& world = engine.GetOrAddSystem<host::RenderWorld>();
  // Goes before the meshes: it resets the lighting, and AddMeshes later writes the bend and the
  // ground height into it.
  AddLighting(world, frame);
  const host::Camera* main = host::Camera::main();
  // Only the camera part of the view is kept here; the viewport and clear mode matter for the
  // entries in frame.views.
  frame.camera = main != nullptr ? ViewOf(*main, frame).camera : CameraView{};

  // Depth order, equal depths as enabled: an insertion sort of a handful, allocating nothing.
  m_Cameras.clear();
  for (const host::Camera* camera : world.cameras()) {
    if (!camera->isActiveAndEnabled()) continue;
    m_Cameras.push_back(camera);
    // Moves the new camera forward past strictly greater depths only, which keeps equal ones in
    // arrival order: depths 0, 1, 0 become 0, 0, 1 with the first 0 still in front.
    for (std::size_t i = m_Cameras.size() - 1; i > 0 && m_Cameras[i - 1]->depth > m_Cameras[i]->depth; --i)
      std::swap(m_Cameras[i - 1], m_Cameras[i]);
  }
  // Reset once a frame and not per camera, so the largest plane among all the views sets the one
  // ground height they share.
  m_LargestPlane = 0.0f;
  const double now = engine.time().time;
  for (const host::Camera* camera : m_Cameras) {
    FrameView view = ViewOf(*camera, frame);
    // The starts are read before the Add calls and the counts after them. If the first camera adds
    // 120 meshes and the second 80, the second view starts at 120 with a count of 80.
    view.firstMesh = static_cast<std::uint32_t>(frame.meshes.size());
    view.firstParticle = static_cast<std::uint32_t>(frame.particles.size());
    view.firstRibbon = static_cast<std::uint32_t>(frame.ribbons.size());
    AddMeshes(world, camera->cullingMask, frame);
    AddParticles(world, camera->cullingMask, frame);
    AddRibbons(world, camera->cullingMask, now, frame);
    view.meshCount = static_cast<std::uint32_t>(frame.meshes.size()) - view.firstMesh;
    view.particleCount = static_cast<std::uint32_t>(frame.particles.size()) - view.firstParticle;
    view.ribbonCount = static_cast<std::uint32_t>(frame.ribbons.size()) - view.firstRibbon;
    frame.views.push_back(view);
  }
}

void FrameBuilder::AddLighting(host::RenderWorld& world, RenderFrame& frame) {
  Lighting& lighting = frame.lighting;
  // Starting from the defaults drops last frame's bend and ground height, and keeps the fill
  // colour's scaling below from building up frame after frame.
  lighting = Lighting{};
  const host::RenderSettingsState& settings = world.settings();
  lighting.ambientSky = Rgb(settings.ambientSkyColor) * settings.ambientIntensity;
  lighting.ambientGround = Rgb(settings.ambientGroundColor) * settings.ambientIntensity;
  lighting.fillColour *= settings.ambientIntensity;
  if (settings.fog) {
    // The horizon takes the fog's colour, so distant geometry fades into the sky behind it.
    lighting.skyHorizon = Rgb(settings.fogColor);
    lighting.fogStart = settings.fogStartDistance;
    // Keeps the end beyond the start, so the fog range isn't zero or negative: a start and end of
    // 50 give an end of 50.01.
    lighting.fogEnd = std::max(settings.fogEndDistance, settings.fogStartDistance + 0.01f);
  } else {
    // Without fog the range begins so far out that ordinary scene distances don't reach it.
    lighting.fogStart = 1e8f;
    lighting.fogEnd = 1e9f;
  }
  if (const host::Light* light = world.mainLight()) {
    lighting.lightDirection = glm::normalize(light->transform().forward());
    lighting.lightColour = Rgb(light->color);
    lighting.lightIntensity = light->intensity;
  } else {
    lighting.lightIntensity = 0.0f;  // ambient only
  }
}

FrameView FrameBuilder::ViewOf(const host::Camera& camera, const RenderFrame& frame) {
  FrameView view;
  view.camera.view = camera.viewMatrix();
  view.camera.projection = camera.projectionMatrix();
  view.camera.position = camera.transform().position();
  // The host's viewport counts from the bottom-left of the screen, the frame's from the top-left.
  const float width = static_cast<float>(camera.pixelWidth()), height = static_cast<float>(camera.pixelHeight());
  // The flip needs the height as well, because the frame wants the top edge. On a screen 800 high,
  // a camera with rect.y 0.5 and 400 pixels of height gets 800 × 0.5 - 400 = 0: the upper half
  // starts at the top.
  view.viewport = {camera.rect.x * static_cast<float>(frame.width),
                   static_cast<float>(frame.height) * (1.0f - camera.rect.y) - height, width, height};
  switch (camera.clearFlags) {
    case host::CameraClearFlags::Skybox: view.clear = ViewClear::Sky; break;
    case host::CameraClearFlags::SolidColor: view.clear = ViewClear::SolidColour; break;
    case host::CameraClearFlags::Depth: view.clear = ViewClear::DepthOnly; break;
    case host::CameraClearFlags::Nothing: view.clear = ViewClear::Nothing; break;
  }
  view.background = Rgb(camera.backgroundColor);
  return view;
}

namespace {
// The material vector a bending track drives (its x bends sideways, its y up and down).
constexpr std::string_view k_BendProperty = "_OffSetV";
}  // namespace

// Appends the renderers on shown layers, and on the way picks up two values for the whole frame,
// the track bend and the ground height.
void FrameBuilder::AddMeshes(host::RenderWorld& world, int cullingMask, RenderFrame& frame) {
  for (const host::MeshRenderer* renderer : world.meshRenderers()) {
    if (!OnShownLayer(*renderer, cullingMask)) continue;
    const glm::mat4& model = renderer->transform().localToWorldMatrix();
    const host::Material* material = renderer->drawnMaterial();
    glm::vec4 colour = Rgba(renderer->drawnColor());
    // Alpha counts only for transparent materials; an opaque one, or none at all, is drawn solid
    // whatever its colour says.
    if (material == nullptr || !material->transparent()) colour.a = 1.0f;
    if (material != nullptr && material->HasProperty(k_BendProperty)) {
      const glm::vec4 bend = material->GetVector(k_BendProperty);
      // The bend belongs to the frame, not to the mesh: the last nonzero one met applies, and a
      // material with a zero bend doesn't cancel it.
      if (bend.x != 0.0f || bend.y != 0.0f) frame.lighting.bend = glm::vec2(bend);
    }
    // The cast relies on both enums having the same order, which the static_assert above checks at
    // Quad.
    const auto mesh = static_cast<MeshKind>(renderer->mesh);
    frame.meshes.push_back({.mesh = mesh, .model = model, .colour = colour, .castsShadow = renderer->castShadows});
    if (mesh == MeshKind::Plane) {
      // The biggest floor carries the contact shadows.
      const float area = glm::length(glm::vec3(model[0])) * glm::length(glm::vec3(model[2]));
      // The area is the product of the x and z scales, so it ranks planes without being square
      // metres. A scale of 10 by 20 gives 200. On a tie the first plane stays.
      if (area > m_LargestPlane) {
        m_LargestPlane = area;
        frame.lighting.groundHeight = model[3].y;
      }
    }
  }
}

void FrameBuilder::AddParticles(host::RenderWorld& world, int cullingMask, RenderFrame& frame) {
  for (const host::ParticleSystem* system : world.particleSystems()) {
    if (system->particleCount() == 0 || !OnShownLayer(*system, cullingMask)) continue;
    // Brings particle positions into world space. Sizes take their scale from the entity's own
    // matrix instead.
    const glm::mat4 toWorld = system->particleToWorld();
    // Sizes grow and shrink with the entity, as its shape and (in local space) its particles' paths do:
    // by the mean of its world scale's axes, so a flattened effect keeps some size.
    const glm::mat4& entityToWorld = system->transform().localToWorldMatrix();
    // The columns' lengths are the axis scales, rotation left out: scales of 2, 2 and 0.5 give
    // 1.5.
    const float sizeScale = (glm::length(glm::vec3(entityToWorld[0])) + glm::length(glm::vec3(entityToWorld[1])) +
                             glm::length(glm::vec3(entityToWorld[2]))) /
                            3.0f;
    const bool additive = system->lifetime.additive;
    for (const host::Particle& particle : system->particles()) {
      const glm::vec4 colour = Rgba(system->ColorOf(particle));
      // Faded-out particles are left out of the list, so a view's particle count covers only those
      // with some alpha.
      if (colour.a <= 0.0f) continue;
      frame.particles.push_back({.position = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)),
                                 .size = system->SizeOf(particle) * sizeScale,
                                 .colour = colour,
                                 .rotation = particle.rotation,
                                 .additive = additive});
    }
  }
}

// Writes each trail and line as a run of points in one shared array, plus a ribbon entry that says
// where the run starts and how long it is.
void FrameBuilder::AddRibbons(host::RenderWorld& world, int cullingMask, double now, RenderFrame& frame) {
  const auto begin = [&frame] { return static_cast<std::uint32_t>(frame.ribbonPoints.size()); };
  const auto finish = [&frame](std::uint32_t first, bool loop, bool additive) {
    const auto count = static_cast<std::uint32_t>(frame.ribbonPoints.size()) - first;
    // A ribbon needs two points to have a length. A shorter run is taken off the array again, so
    // no points are left without an owner.
    if (count >= 2)
      frame.ribbons.push_back({.firstPoint = first, .pointCount = count, .loop = loop, .additive = additive});
    else
      frame.ribbonPoints.resize(first);
  };

  for (const host::TrailRenderer* trail : world.trailRenderers()) {
    if (trail->positionCount() < 2 || !OnShownLayer(*trail, cullingMask)) continue;
    const glm::vec4 tint = Rgba(trail->drawnColor());
    const std::uint32_t first = begin();
    for (int i = 0; i < trail->positionCount(); ++i) {
      const float age = trail->AgeFraction(i, now);
      // Width and colour follow the point's age and not its place along the trail, so points laid
      // at uneven times still fade by time.
      frame.ribbonPoints.push_back({.position = trail->GetPosition(i),
                                    .width = trail->WidthAt(age) * trail->widthMultiplier,
                                    .colour = Rgba(trail->ColorAt(age)) * tint});
    }
    finish(first, false, trail->additive);
  }

  for (const host::LineRenderer* line : world.lineRenderers()) {
    const int count = line->positionCount();
    // Two points at least also keep the division by count - 1 below from dividing by zero.
    if (count < 2 || !OnShownLayer(*line, cullingMask)) continue;
    const glm::vec4 tint = Rgba(line->drawnColor());
    // Widths are metres whatever the entity's scale: a range ring scaled to its radius keeps a thin line.
    const float widthScale = line->widthMultiplier;
    const std::uint32_t first = begin();
    for (int i = 0; i < count; ++i) {
      // Runs from 0 at the first point to 1 at the last by index, not by length: five points give
      // 0, 0.25, 0.5, 0.75 and 1.
      const float along = static_cast<float>(i) / static_cast<float>(count - 1);
      frame.ribbonPoints.push_back({.position = line->GetWorldPosition(i),
                                    .width = line->WidthAt(along) * widthScale,
                                    .colour = Rgba(line->ColorAt(along)) * tint});
    }
    finish(first, line->loop, line->additive);
  }
}

}  // namespace client
