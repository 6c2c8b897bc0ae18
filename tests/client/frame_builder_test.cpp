// What the frame builder takes from the host's render models, checked on the frame description
// itself (no drawing).

#include <gtest/gtest.h>

#include <string>

#include "client/scene/frame_builder.h"
#include "host/render/camera.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/register_render_types.h"
#include "support/engine_fixture.h"

namespace {

// Builds a RenderFrame from a few entities and checks the values in it, with no window or
// renderer. The fixture registers the render component types before it adds the camera, and each
// test then adds its own components, calls Build and reads the frame. One test runs a table of
// entity scales against particle size, the other compares the scene's bend before and after a
// material gets its vector.
class FrameBuilderTest : public testing_support::EngineTest {
 protected:
  FrameBuilderTest() {
    host::RegisterRenderTypes(host::TypeRegistry::Global());
    engine->CreateEntity("Camera").AddComponent<host::Camera>();
  }
};

// sizeFactor is the expected drawn size divided by the start size of 0.4. Parent and own scale
// multiply, 2 × 1.5 = 3, giving 1.2; uneven axes are averaged, (1 + 2 + 3) / 3 = 2, giving 0.8.
struct ParticleScaleCase {
  std::string name;
  glm::vec3 parentScale, ownScale;
  float sizeFactor;
  host::ParticleSimulationSpace space;
};

class ParticleScale : public FrameBuilderTest, public ::testing::WithParamInterface<ParticleScaleCase> {};

// Particles are as big as their system's entity is scaled, parents included.
TEST_P(ParticleScale, SizesFollowTheEntitysScale) {
  const ParticleScaleCase& c = GetParam();
  host::Entity& parent = engine->CreateEntity("Parent");
  parent.transform().set_localScale(c.parentScale);
  host::Entity& effect = engine->CreateEntity("Effect", &parent.transform());
  effect.transform().set_localScale(c.ownScale);
  host::ParticleSystem& system = effect.AddComponent<host::ParticleSystem>();
  // Keeps the system from emitting by itself, so the single particle asserted below is the one
  // from Emit.
  system.main.playOnAwake = false;
  system.main.startSize = 0.4f;
  system.main.simulationSpace = c.space;
  system.lifetime.endSize = 1.0f;
  system.Emit(1);

  client::FrameBuilder builder;
  client::RenderFrame frame;
  builder.Build(*engine, frame);
  ASSERT_EQ(frame.particles.size(), 1u);
  EXPECT_NEAR(frame.particles[0].size, 0.4f * c.sizeFactor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleScale,
    ::testing::Values(
        ParticleScaleCase{"Unscaled", {1, 1, 1}, {1, 1, 1}, 1.0f, host::ParticleSimulationSpace::Local},
        ParticleScaleCase{"Scaled", {1, 1, 1}, {3, 3, 3}, 3.0f, host::ParticleSimulationSpace::Local},
        ParticleScaleCase{"ParentAndOwn", {2, 2, 2}, {1.5f, 1.5f, 1.5f}, 3.0f, host::ParticleSimulationSpace::Local},
        ParticleScaleCase{"UnevenTakesTheMean", {1, 1, 1}, {1, 2, 3}, 2.0f, host::ParticleSimulationSpace::Local},
        ParticleScaleCase{"WorldSpace", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, 0.5f, host::ParticleSimulationSpace::World}),
    [](const auto& info) { return info.param.name; });

// A track's "_OffSetV" bends the whole scene (its obstacles stay on the bent floor); none: straight.
TEST_F(FrameBuilderTest, TheBendComesFromTheTracksOffsetVector) {
  host::MeshRenderer& plain = engine->CreateEntity("Plain").AddComponent<host::MeshRenderer>();
  client::FrameBuilder builder;
  client::RenderFrame frame;
  builder.Build(*engine, frame);
  EXPECT_EQ(frame.lighting.bend, glm::vec2(0.0f));

  host::MeshRenderer& wall = engine->CreateEntity("Wall").AddComponent<host::MeshRenderer>();
  wall.material().SetVector("_OffSetV", {-12.5f, 5.0f, 0.0f, 0.0f});
  // This material is changed too, but gets no vector: a renderer without one must not reset the
  // bend that the wall sets.
  plain.material().set_color(host::Color::white());
  // A fresh frame, so that nothing checked below is left over from the first build.
  frame = client::RenderFrame();
  builder.Build(*engine, frame);
  EXPECT_EQ(frame.lighting.bend, glm::vec2(-12.5f, 5.0f));
}

}  // namespace
