/*
 * Builds a level out of live entities and components, then runs the engine so that their state has
 * developed. AddMesh and AddWidget create an entity, attach it to a parent and hand back a
 * reference, which the builder uses to set what is special to that item. Agents and towers are
 * empty parents with mesh children, while tiles and projectiles are single root entities. The
 * counts scale agents, towers and projectiles; the floor, tiles, fires and HUD stay fixed.
 */
#include "crowded_scene.h"

#include <cmath>
#include <string>

#include "host/core/engine.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/line_renderer.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/trail_renderer.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"

namespace bench {
namespace {

// A null parent makes a root entity, so position is then a world position; under an agent or tower
// it is an offset from that parent. Shadows are on unless the caller passes false, as it does for
// all but agent bodies and tower bases.
host::MeshRenderer& AddMesh(host::Engine& engine, host::Transform* parent, host::BuiltinMesh mesh, glm::vec3 position,
                            glm::vec3 scale, host::Color color, bool shadow = true) {
  host::Entity& entity = engine.CreateEntity("Part", parent);
  entity.transform().set_localPosition(position);
  entity.transform().set_localScale(scale);
  host::MeshRenderer& renderer = entity.AddComponent<host::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.material().set_color(color);
  renderer.castShadows = shadow;
  return renderer;
}

// Anchors and pivot share one point, so the widget hangs from that point of its parent and size is
// its full size. With anchor {1, 1}, position {-16, 0} puts the right edge 16 units inside the
// parent's right edge.
host::Entity& AddWidget(host::Engine& engine, host::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
  host::Entity& entity = engine.CreateEntity("Widget", &parent);
  host::RectTransform& rect = entity.AddComponent<host::RectTransform>();
  rect.set_anchorMin(anchor);
  rect.set_anchorMax(anchor);
  rect.set_pivot(anchor);
  rect.set_anchoredPosition(position);
  rect.set_sizeDelta(size);
  return entity;
}

}  // namespace

void BuildCrowdedScene(host::Engine& engine, const CrowdedSceneCounts& counts) {
  host::Entity& eye = engine.CreateEntity("Main Camera");
  eye.set_tag(host::Camera::k_MainCameraTag);
  // The position comes first because LookAt works out the direction from where the camera stands.
  eye.transform().set_position({0.0f, 38.0f, -34.0f});
  eye.transform().LookAt({0.0f, 0.0f, 0.0f});
  eye.AddComponent<host::Camera>().fieldOfView = 45.0f;
  host::Entity& sun = engine.CreateEntity("Sun");
  sun.transform().set_eulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<host::Light>();

  AddMesh(engine, nullptr, host::BuiltinMesh::Plane, {0, 0, 0}, {8, 1, 8}, {0.42f, 0.6f, 0.36f, 1}, false);
  for (int i = 0; i < 200; ++i)
    AddMesh(engine, nullptr, host::BuiltinMesh::Box, {-40.0f + (i % 40) * 2.0f, 0.05f, -12.0f + (i / 40) * 6.0f},
            {1.9f, 0.1f, 1.9f}, {0.72f, 0.64f, 0.5f, 1}, false);

  for (int i = 0; i < counts.agents; ++i) {
    host::Entity& agent = engine.CreateEntity("Agent");
    // The agent's own transform stays at ground level and carries the lane position, so moving it
    // takes body and head along. x wraps every 80 units: agent 100 lands on agent 0.
    agent.transform().set_position({-40.0f + std::fmod(i * 0.8f, 80.0f), 0.0f, -12.0f + (i % 5) * 6.0f});
    AddMesh(engine, &agent.transform(), host::BuiltinMesh::Capsule, {0, 0.6f, 0}, {0.5f, 0.3f, 0.5f},
            {0.8f, 0.3f, 0.25f, 1});
    AddMesh(engine, &agent.transform(), host::BuiltinMesh::Sphere, {0, 1.1f, 0}, glm::vec3(0.35f),
            {0.95f, 0.8f, 0.6f, 1}, false);
  }

  for (int i = 0; i < counts.towers; ++i) {
    host::Entity& tower = engine.CreateEntity("Tower");
    // Each row holds 20 towers. Tower 199 is in row 9 at z = 13.5, and larger counts carry on with
    // further rows, from z = 16.5.
    tower.transform().set_position({-38.0f + (i % 20) * 4.0f, 0.0f, -13.5f + (i / 20) * 3.0f});
    AddMesh(engine, &tower.transform(), host::BuiltinMesh::Cylinder, {0, 0.5f, 0}, {1.2f, 0.5f, 1.2f},
            {0.6f, 0.6f, 0.66f, 1});
    AddMesh(engine, &tower.transform(), host::BuiltinMesh::Box, {0, 1.3f, 0}, {0.7f, 0.6f, 0.9f},
            {0.3f, 0.45f, 0.8f, 1}, false);
    AddMesh(engine, &tower.transform(), host::BuiltinMesh::Cone, {0, 1.9f, 0}, {0.9f, 0.6f, 0.9f},
            {0.85f, 0.7f, 0.2f, 1}, false);
    // Indices 0, 5, 10 and so on get a ring, which makes 40 rings for 200 towers.
    if (i % 5 == 0) {
      host::Entity& ring = engine.CreateEntity("Range", &tower.transform());
      ring.transform().set_localPosition({0, 0.05f, 0});
      ring.transform().set_localScale({12, 1, 12});
      host::LineRenderer& line = ring.AddComponent<host::LineRenderer>();
      // The circle's points are local, so the ring entity's offset and its scale of 12 apply to
      // them and the ring follows its tower.
      line.useWorldSpace = false;
      line.loop = true;
      line.MakeCircle(48);
      line.startColor = line.endColor = {1, 1, 1, 0.6f};
    }
  }

  for (int i = 0; i < counts.projectiles; ++i) {
    // The same formula as the projectiles in crowded_frame.cpp at time 0, so both benches spread
    // their shots alike.
    const float a = i * 0.37f;
    host::MeshRenderer& shot = AddMesh(
        engine, nullptr, host::BuiltinMesh::Sphere,
        {std::sin(a) * 35.0f, 1.0f + std::fmod(i * 0.13f, 3.0f), std::cos(a * 1.3f) * 14.0f}, glm::vec3(0.18f),
        {1.0f, 0.9f, 0.4f, 1}, false);
    // AddMesh returns the renderer, and entity() leads back to its owner so the trail joins the
    // same entity. 2000 shots give 200 trails.
    if (i % 10 == 0) shot.entity().AddComponent<host::TrailRenderer>().time = 0.3f;
  }

  // The fires stand 3 units apart from x = -30 to 27. Even ones are additive and odd ones are not,
  // so both kinds are present in equal number.
  for (int i = 0; i < 20; ++i) {
    host::Entity& fire = engine.CreateEntity("Fire");
    fire.transform().set_position({-30.0f + i * 3.0f, 0.5f, 4.0f});
    host::ParticleSystem& particles = fire.AddComponent<host::ParticleSystem>();
    particles.main.startLifetime = 1.0f;
    particles.main.startSize = 0.4f;
    particles.main.startColor = {1.0f, 0.6f, 0.2f, 0.8f};
    particles.emission.rateOverTime = 30.0f;
    particles.lifetime.additive = i % 2 == 0;
  }

  // HUD: top bar with wave and gold, a sidebar of six tower buttons with cooldown gauges and costs.
  host::Entity& canvas = engine.CreateEntity("HUD");
  canvas.AddComponent<host::Canvas>();
  // The width is a fixed 1280 and does not follow the screen size.
  host::Image& bar = AddWidget(engine, canvas.transform(), {0, 1}, {0, 0}, {1280, 56}).AddComponent<host::Image>();
  bar.color = {0.08f, 0.1f, 0.16f, 0.85f};
  host::Text& wave = AddWidget(engine, canvas.transform(), {0, 1}, {16, 0}, {300, 56}).AddComponent<host::Text>();
  wave.text = "Wave 7 / 12";
  wave.fontSize = 24;
  wave.alignment = host::TextAnchor::MiddleLeft;
  host::Text& gold = AddWidget(engine, canvas.transform(), {1, 1}, {-16, 0}, {300, 56}).AddComponent<host::Text>();
  gold.text = "Gold 1 250";
  gold.fontSize = 24;
  gold.alignment = host::TextAnchor::MiddleRight;
  for (int b = 0; b < 6; ++b) {
    // y is negative because it points up from the top-left anchor: button 0 hangs at -80 and
    // button 5 at -500.
    const float y = -80.0f - b * 84.0f;
    host::Image& button = AddWidget(engine, canvas.transform(), {0, 1}, {16, y}, {180, 72}).AddComponent<host::Image>();
    button.sprite = "RoundedShaded";
    button.type = host::ImageType::Sliced;
    button.color = {0.2f, 0.3f, 0.5f, 0.95f};
    // Subtracting 8 moves the gauge down into its button, which centres 56 units within 72.
    host::Image& gauge = AddWidget(engine, canvas.transform(), {0, 1}, {24, y - 8}, {56, 56}).AddComponent<host::Image>();
    gauge.sprite = "Circle";
    gauge.type = host::ImageType::Filled;
    gauge.set_fillAmount((b + 1) / 6.0f);
    host::Text& cost = AddWidget(engine, canvas.transform(), {0, 1}, {88, y}, {100, 72}).AddComponent<host::Text>();
    cost.text = "Cannon\n<color=#ffd040>150</color>";
    cost.fontSize = 18;
    cost.alignment = host::TextAnchor::MiddleLeft;
  }

  // Thirty steps make half a second. At 30 particles a second that is about 15 for each fire,
  // still within their one-second lifetime.
  engine.StepFrames(30, 1.0f / 60.0f);  // everything started, particles and trails under way
}

}  // namespace bench
