// What the frame builder takes from the host's render models, checked on the frame description
// itself (no drawing).

#include <gtest/gtest.h>

#include "client/scene/frame_builder.h"
#include "host/render/camera.h"
#include "host/render/particle_system.h"
#include "host/render/register_render_types.h"
#include "support/engine_fixture.h"

namespace {

class FrameBuilderTest : public testing_support::EngineTest {
 protected:
  FrameBuilderTest() {
    host::RegisterRenderTypes(host::TypeRegistry::Global());
    engine->CreateEntity("Camera").AddComponent<host::Camera>();
  }
};

// Particles are as big as their system's entity is scaled, parents included.
TEST_F(FrameBuilderTest, ParticleSizesFollowTheEntitysScale) {
  struct Case {
    const char* name;
    glm::vec3 parentScale, ownScale;
    float sizeFactor;
    host::ParticleSimulationSpace space;
  };
  // Scales multiply down the hierarchy, 2 · 1.5 = 3, and an uneven scale counts by its mean, (1 +
  // 2 + 3) / 3 = 2. Simulating in world space does not exempt a system from its entity's scale.
  const Case cases[] = {{"unscaled", {1, 1, 1}, {1, 1, 1}, 1.0f, host::ParticleSimulationSpace::Local},
                        {"scaled", {1, 1, 1}, {3, 3, 3}, 3.0f, host::ParticleSimulationSpace::Local},
                        {"parent and own", {2, 2, 2}, {1.5f, 1.5f, 1.5f}, 3.0f, host::ParticleSimulationSpace::Local},
                        {"uneven: the mean", {1, 1, 1}, {1, 2, 3}, 2.0f, host::ParticleSimulationSpace::Local},
                        {"world space", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, 0.5f, host::ParticleSimulationSpace::World}};
  for (const Case& c : cases) {
    host::Entity& parent = engine->CreateEntity("Parent");
    parent.transform().set_localScale(c.parentScale);
    host::Entity& effect = engine->CreateEntity("Effect", &parent.transform());
    effect.transform().set_localScale(c.ownScale);
    host::ParticleSystem& system = effect.AddComponent<host::ParticleSystem>();
    // With automatic play off, Emit(1) below supplies the one particle that the size check
    // expects.
    system.main.playOnAwake = false;
    system.main.startSize = 0.4f;
    system.main.simulationSpace = c.space;
    // An end size of 1 leaves the start size as it is through the particle's life, so the expected
    // size is simply 0.4 times the factor, 1.2 for a factor of 3.
    system.lifetime.endSize = 1.0f;
    system.Emit(1);

    client::FrameBuilder builder;
    client::RenderFrame frame;
    builder.Build(*engine, frame);
    ASSERT_EQ(frame.particles.size(), 1u) << c.name;
    EXPECT_NEAR(frame.particles[0].size, 0.4f * c.sizeFactor, 1e-4f) << c.name;
    // Destroying the parent takes the effect with it, and the step lets that finish. A system left
    // over would add its particle to the next case's frame.
    host::Destroy(parent);
    Step();
  }
}

}  // namespace
