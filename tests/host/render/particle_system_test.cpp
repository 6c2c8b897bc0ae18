// Particle systems: emission over time and in bursts, lifetimes, stop / clear / pause, trees of
// systems, the fixed particle store, and systems configured in data.
#include <gtest/gtest.h>

#include "host/content/content_store.h"
#include "host/core/time.h"
#include "host/render/particle_system.h"
#include "host/render/register_render_types.h"
#include "host/render/render_world.h"
#include "support/engine_fixture.h"

namespace {

// Drives particle systems in fixed steps of game time and compares particle counts with what rate,
// lifetime and bursts must give. MakeSystem configures a system while its entity is inactive and
// then wakes it; a test starts it with Play or Emit, advances the engine with Step and reads the
// counters. particleCount is what is alive now and emittedCount what has been emitted in total,
// while the play, stop, clear and pause counts record calls. The last tests take the same settings
// from JSON.
class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  // The component types have to be in the registry before the data tests can look up
  // "ParticleSystem" by name.
  ParticleSystemTest() { host::RegisterRenderTypes(host::TypeRegistry::Global()); }

  // A system configured before it wakes (as data would), not playing on its own.
  host::ParticleSystem& MakeSystem(float rate, float lifetime, bool loop = true, float duration = 5.0f) {
    host::Entity& entity = engine->CreateEntity("Effect");
    // Inactive while the fields are set, so the system first wakes with its final settings and not
    // with the defaults.
    entity.SetActive(false);
    auto& system = entity.AddComponent<host::ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.loop = loop;
    system.main.duration = duration;
    system.main.startLifetime = lifetime;
    system.emission.rateOverTime = rate;
    entity.SetActive(true);
    return system;
  }

  static constexpr float k_Step = 0.1f;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLifetime) {
  // A lifetime of 0.55 falls between the fifth and sixth step, so rounding in the summed step
  // times cannot decide whether a particle is still alive.
  host::ParticleSystem& system = MakeSystem(10.0f, 0.55f);
  Step(3, k_Step);
  EXPECT_EQ(system.particleCount(), 0) << "not playing yet";

  system.Play();
  Step(5, k_Step);  // 0.5 s at 10 per second
  EXPECT_EQ(system.particleCount(), 5);
  EXPECT_TRUE(system.isPlaying());
  EXPECT_TRUE(system.isEmitting());
  Step(5, k_Step);  // still 10 per second, but the first ones have lived 0.55 s
  // One particle is emitted per step. After ten steps their ages run from 0 to 0.9 in tenths, and
  // the six with ages up to 0.5 are below 0.55.
  EXPECT_EQ(system.particleCount(), 6);
  EXPECT_EQ(system.emittedCount(), 10u);

  system.Stop();  // emission ends; live particles finish their lives
  EXPECT_FALSE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 6);
  // Six steps are 0.6 s, longer than even the youngest particle has to live.
  Step(6, k_Step);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_TRUE(system.isStopped());
  EXPECT_EQ(system.playCount(), 1);
  EXPECT_EQ(system.stopCount(), 1);
}

TEST_F(ParticleSystemTest, ANonLoopingBurstFiresOncePerPlayAndTheSystemThenStopsByItself) {
  // With a duration of 0 the cycle is over as soon as it begins, and the burst at time 0 still has
  // to fire.
  host::ParticleSystem& system = MakeSystem(0.0f, 0.25f, /*loop=*/false, /*duration=*/0.0f);
  system.emission.bursts = {{.time = 0.0f, .count = 12}};
  system.Play();
  Step(1, k_Step);
  EXPECT_EQ(system.particleCount(), 12);
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying()) << "playing while its particles live";
  // Three more steps take the burst past its 0.25 s. No Stop is called, so the system has to end
  // by itself.
  Step(3, k_Step);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());

  system.Play();  // a finished system plays a new cycle
  Step(1, k_Step);
  EXPECT_EQ(system.particleCount(), 12);
  // The total carries on over both plays, 12 + 12, though the first dozen are long dead.
  EXPECT_EQ(system.emittedCount(), 24u);
}

TEST_F(ParticleSystemTest, ClearPauseAndTheParticleCapAndGameTimeFreeze) {
  // At 100 per second for one second the system would hold 100 particles, and with a lifetime of
  // 10 s none would die, so a count of 8 can only come from the cap.
  host::ParticleSystem& system = MakeSystem(100.0f, 10.0f);
  system.main.maxParticles = 8;  // applied at the next step
  system.Play();
  Step(10, k_Step);
  EXPECT_EQ(system.particleCount(), 8) << "maxParticles caps the store";

  system.Clear();
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_TRUE(system.isEmitting()) << "clearing does not stop emission";

  system.Pause();
  // Emission was still on before the pause, and half a second of it would fill the store again; an
  // empty store shows that the pause holds it back.
  Step(5, k_Step);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_TRUE(system.isPaused());
  system.Play();  // resumes
  // With a time scale of 0 the steps still run but no game time passes, so the resumed system
  // emits nothing.
  host::Time::set_timeScale(0.0f);
  Step(5, k_Step);
  EXPECT_EQ(system.particleCount(), 0) << "particles run on game time";
  host::Time::set_timeScale(1.0f);
  Step(1, k_Step);
  EXPECT_GT(system.particleCount(), 0);
  EXPECT_EQ(system.clearCount(), 1);
  EXPECT_EQ(system.pauseCount(), 1);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheChildSystemsUnlessAskedNotTo) {
  host::ParticleSystem& root = MakeSystem(10.0f, 1.0f);
  host::ParticleSystem& child = MakeSystem(10.0f, 1.0f);
  child.transform().SetParent(&root.transform());
  root.Play(/*withChildren=*/false);
  EXPECT_TRUE(root.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  // The root is playing already, yet the call must still reach the child, which was left out the
  // first time.
  root.Play();
  EXPECT_TRUE(child.isPlaying());
  Step(3, k_Step);
  root.Stop(true, host::ParticleStopBehavior::StopEmittingAndClear);
  // Neither count can be negative, so a sum of 0 means that both systems were cleared.
  EXPECT_EQ(root.particleCount() + child.particleCount(), 0);
  // A stop passed down from the root is recorded on the child like a direct call.
  EXPECT_EQ(child.stopCount(), 1);
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsEachTimeTheEntityIsEnabledAndDisablingClears) {
  host::ParticleSystem& system = MakeSystem(0.0f, 5.0f, false, 0.0f);
  system.main.playOnAwake = true;
  system.emission.bursts = {{.time = 0.0f, .count = 3}};
  // MakeSystem has already woken the entity with playOnAwake off, so it is switched off and on
  // again for the new setting to take effect.
  system.entity().SetActive(false);
  system.entity().SetActive(true);
  Step(1, k_Step);
  EXPECT_EQ(system.particleCount(), 3);
  EXPECT_EQ(system.playCount(), 0) << "playing by itself is not a recorded call";
  system.entity().SetActive(false);
  EXPECT_EQ(system.particleCount(), 0);
  // A disabled system also leaves the render world's list, so it is not offered for drawing.
  EXPECT_TRUE(host::RenderWorld::Current()->particleSystems().empty());
  system.entity().SetActive(true);
  Step(1, k_Step);
  // Three and not six: the earlier particles are gone and the burst has fired afresh.
  EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmittedAndLocalOnesFollow) {
  host::ParticleSystem& world = MakeSystem(0.0f, 5.0f, false, 0.0f);
  world.main.simulationSpace = host::ParticleSimulationSpace::World;
  // Zero speed and the Point shape put the particle exactly at the emitter, so the simulation
  // space alone decides where it ends up.
  world.main.startSpeed = 0.0f;
  world.shape.shapeType = host::ParticleShapeType::Point;
  world.transform().set_position({3, 0, 0});
  // Emit works at once, without Play and without a step, so no time passes that could move the
  // particle.
  world.Emit(1);
  world.transform().set_position({10, 0, 0});
  // Positions are stored in the simulation space, and particleToWorld takes them to the world. For
  // the World system it must ignore the move to x = 10; for the local one it carries the entity's
  // new position.
  const glm::vec3 emitted = glm::vec3(world.particleToWorld() * glm::vec4(world.particles()[0].position, 1.0f));
  EXPECT_EQ(emitted, glm::vec3(3, 0, 0));

  host::ParticleSystem& local = MakeSystem(0.0f, 5.0f, false, 0.0f);
  local.main.startSpeed = 0.0f;
  local.shape.shapeType = host::ParticleShapeType::Point;
  local.Emit(1);
  local.transform().set_position({-4, 0, 0});
  const glm::vec3 follows = glm::vec3(local.particleToWorld() * glm::vec4(local.particles()[0].position, 1.0f));
  EXPECT_EQ(follows, glm::vec3(-4, 0, 0));
}

TEST_F(ParticleSystemTest, ModulesAreConfiguredInDataAndCopiedByInstantiate) {
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
      {"name": "Explosion", "components": [{"type": "ParticleSystem",
        "main": {"duration": 0.5, "loop": false, "playOnAwake": false, "startLifetime": 0.4,
                 "startColor": [1, 0.5, 0], "startSize": 0.3, "maxParticles": 50},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
        "shape": {"shapeType": "Sphere", "radius": 0.5},
        "lifetime": {"endColor": [1, 1, 1, 0], "endSize": 2}}]}])"),
                                                                            "effects.json");
  // Staged entities join the engine only here. The entities are moved out, but the root pointers
  // in staged remain usable for the lookup below.
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  auto* system = staged.roots[0]->GetComponent<host::ParticleSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(system->main.loop);
  EXPECT_EQ(system->main.startColor, host::Color(1, 0.5f, 0));
  ASSERT_EQ(system->emission.bursts.size(), 1u);
  system->Play();
  Step(1, k_Step);
  EXPECT_EQ(system->particleCount(), 30);
  // Colour and size follow the lifetime module.
  const host::Particle& p = system->particles()[0];
  // Alpha runs from the start colour's 1 to the end colour's 0, so a quarter of the way through a
  // life it is 0.75.
  EXPECT_FLOAT_EQ(system->ColorOf(p).a, 1.0f - p.age / p.lifetime);
  // endSize is a factor on the start size, not a size: it grows from 0.3 to 0.6, and a quarter of
  // the way through it is 0.375.
  EXPECT_FLOAT_EQ(system->SizeOf(p), 0.3f * (1.0f + p.age / p.lifetime));
}

TEST_F(ParticleSystemTest, BadModuleFieldsNameTheField) {
  try {
    host::ContentStore::Current().StageEntities(
        host::Json::parse(R"([{"name": "E", "components": [{"type": "ParticleSystem", "main": {"loop": 3}}]}])"),
        "effects.json");
    // Reached only if the bad value, a number where a bool belongs, was accepted. ADD_FAILURE does
    // not throw, so it cannot be mistaken for the expected error.
    ADD_FAILURE() << "loaded";
  } catch (const host::ContentError& error) {
    // The message must give the path with the module's name, because a bare field name would not
    // say which module to look in.
    EXPECT_NE(std::string(error.what()).find("main.loop"), std::string::npos) << error.what();
  }
}

}  // namespace
