#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <glm/gtc/epsilon.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "host/content/instantiate.h"
#include "host/core/entity.h"
#include "host/navigation/nav_mesh_agent.h"
#include "level_test_support.h"
#include "support/engine_fixture.h"
#include "tower_defense/agents/attacking_agent.h"
#include "tower_defense/agents/data/agent_configuration.h"
#include "tower_defense/level/register_types.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/nodes/node.h"

using level_test::Delays;
using level_test::Recording;
using TowerDefense::Level::TimedWave;
using TowerDefense::Level::Wave;
using TowerDefense::Level::WaveManager;
using ::testing::ElementsAre;

namespace {

constexpr float k_Dt = 0.25f;  // exact in binary, so frame counts are exact

class WaveTest : public testing_support::EngineTest {
 protected:
  template <typename W>
  Recording<W>& MakeWave(std::initializer_list<float> delays) {
    auto& wave = engine->CreateEntity("Wave").AddComponent<Recording<W>>();
    wave.spawnInstructions = Delays(delays);
    return wave;
  }
  // A wave manager over `list`; records the frame of every waveChanged (with the wave number it
  // shows) and of spawningCompleted.
  WaveManager& MakeManager(std::vector<host::Ref<Wave>> list) {
    WaveManager& manager = engine->CreateEntity("Waves").AddComponent<WaveManager>();
    manager.waves = std::move(list);
    manager.waveChanged.Subscribe([this, &manager] {
      changes.push_back({engine->time().frameCount, manager.waveNumber()});
    });
    manager.spawningCompleted.Subscribe([this] { completed.push_back(engine->time().frameCount); });
    return manager;
  }

  struct Change {
    std::uint64_t frame;
    int waveNumber;
    bool operator==(const Change&) const = default;
  };
  std::vector<Change> changes;
  std::vector<std::uint64_t> completed;
};

struct TimingCase {
  std::string_view name;
  std::vector<float> delays;
  std::vector<std::uint64_t> frames;  // of the spawns, at 0.25 s per frame
};

class WaveTiming : public WaveTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(WaveTiming, SpawnsInTheFirstFrameEachDelayHasPassedSinceThePreviousSpawn) {
  const TimingCase& c = GetParam();
  auto& wave = engine->CreateEntity("Wave").AddComponent<Recording<Wave>>();
  for (float delay : c.delays) wave.spawnInstructions.push_back({nullptr, delay, nullptr});
  int completions = 0;
  wave.waveCompleted.Subscribe([&] { ++completions; });
  wave.Init();
  Step(40, k_Dt);
  EXPECT_EQ(wave.Frames(), c.frames);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaveTiming,
    ::testing::Values(
        // 1.0, 1.6, 2.2 s as written; the overshoot of each frame is dropped, so 1.0, 1.75, 2.5.
        TimingCase{"FrameRoundingAddsUp", {1.0f, 0.6f, 0.6f}, {4, 7, 10}},
        // A first delay of 0 waits 0.1 s, so the first frame (0.25 s) spawns.
        TimingCase{"ZeroFirstDelayMeansATenth", {0.0f, 1.0f}, {1, 5}},
        TimingCase{"LaterZeroDelaysSpawnInTheSameFrame", {0.5f, 0.0f, 0.0f, 0.5f}, {2, 2, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveTest, ProgressCountsTheInstructionsSpawned) {
  auto& wave = MakeWave<Wave>({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(wave.progress(), 0.0f);
  wave.Init();
  Step(8, k_Dt);
  ASSERT_EQ(wave.spawns.size(), 3u);
  EXPECT_FLOAT_EQ(wave.spawns[0].progress, 0.0f);
  EXPECT_FLOAT_EQ(wave.spawns[1].progress, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(wave.spawns[2].progress, 2.0f / 3.0f);
  EXPECT_EQ(wave.progress(), 1.0f);
}

TEST_F(WaveTest, WaveNumberStaysOnTheLastWaveWhenTheyHaveAllRun) {
  auto& first = MakeWave<Wave>({1.0f});
  auto& second = MakeWave<Wave>({1.0f});
  WaveManager& manager = MakeManager({&first, &second});
  EXPECT_EQ(manager.waveNumber(), 1);
  manager.StartWaves();
  Step(2, k_Dt);
  EXPECT_EQ(manager.waveNumber(), 1);
  EXPECT_EQ(manager.waveProgress(), 0.0f);
  Step(6, k_Dt);
  EXPECT_EQ(manager.waveNumber(), manager.totalWaves());
  EXPECT_THAT(changes, ElementsAre(Change{0, 1}, Change{4, 2}));
  // The second wave starts in frame 4 and, updating after the first, counts that frame already.
  EXPECT_THAT(second.Frames(), ElementsAre(7));
  EXPECT_THAT(completed, ElementsAre(7));
}

TEST_F(WaveTest, ATimedWaveHandsOverOnItsClockWhileItsSpawnsCarryOn) {
  // 10 s to the next wave, but spawns at 5, 10 and 15 s; the next wave spawns 1 s after it starts.
  auto& timed = MakeWave<TimedWave>({5.0f, 5.0f, 5.0f});
  timed.timeToNextWave = 10.0f;
  auto& next = MakeWave<Wave>({1.0f});
  WaveManager& manager = MakeManager({&timed, &next});
  manager.StartWaves();
  Step(20, k_Dt);
  EXPECT_FLOAT_EQ(timed.progress(), 0.5f);
  Step(60, k_Dt);
  EXPECT_THAT(timed.Frames(), ElementsAre(20, 40, 60));
  EXPECT_THAT(next.Frames(), ElementsAre(43));
  EXPECT_THAT(changes, ElementsAre(Change{0, 1}, Change{40, 2}));
  // Spawning is complete only when the first wave's last agent is out, not when the last wave ends.
  EXPECT_THAT(completed, ElementsAre(60));
}

TEST_F(WaveTest, ATimedLastWaveCompletesSpawningWithItsLastSpawn) {
  auto& timed = MakeWave<TimedWave>({1.0f, 4.0f});
  timed.timeToNextWave = 2.0f;
  std::vector<std::uint64_t> waveCompleted;
  timed.waveCompleted.Subscribe([&] { waveCompleted.push_back(engine->time().frameCount); });
  WaveManager& manager = MakeManager({&timed});
  manager.StartWaves();
  Step(40, k_Dt);
  EXPECT_THAT(timed.Frames(), ElementsAre(4, 20));
  EXPECT_THAT(waveCompleted, ElementsAre(8));
  EXPECT_THAT(completed, ElementsAre(20));
}

TEST_F(WaveTest, AnEmptyMiddleWaveIsSkippedInTheSameFrame) {
  auto& first = MakeWave<Wave>({1.0f});
  auto& empty = MakeWave<TimedWave>({});
  auto& third = MakeWave<Wave>({1.0f});
  WaveManager& manager = MakeManager({&first, &empty, &third});
  manager.StartWaves();
  Step(12, k_Dt);
  EXPECT_THAT(first.Frames(), ElementsAre(4));
  EXPECT_THAT(third.Frames(), ElementsAre(7));
  // The third wave starts inside the empty one's Init, so its waveChanged comes first and the empty
  // wave's follows as the calls return, both showing wave 3.
  EXPECT_THAT(changes, ElementsAre(Change{0, 1}, Change{4, 3}, Change{4, 3}));
  EXPECT_THAT(completed, ElementsAre(7));
  EXPECT_THAT(log.texts(host::LogLevel::Warning), ElementsAre("[LEVEL] Empty Wave"));
}

TEST_F(WaveTest, NoWavesCompleteAtOnceAndAStartIsHonouredOnce) {
  WaveManager& manager = MakeManager({});
  manager.StartWaves();
  manager.StartWaves();
  EXPECT_THAT(completed, ElementsAre(0));
  EXPECT_TRUE(manager.hasCompletedSpawning());
  EXPECT_THAT(log.texts(host::LogLevel::Warning),
              ElementsAre("[LEVEL] No Waves on wave manager. Calling spawningCompleted"));
}

// An agent that notes where it stands and faces when the wave hands it over.
struct PlacedAgent : TowerDefense::Agents::AttackingAgent {
  static inline std::vector<std::string>* journal = nullptr;
  void Note(const char* step) {
    const glm::vec3 p = transform().position();
    const bool facesNode = glm::all(glm::epsilonEqual(transform().rotation(), glm::quat(glm::vec3(0, 1.5f, 0)), 1e-5f));
    journal->push_back(
        fmt::format("{} at ({}, {}, {}) {}", step, p.x, p.y, p.z, facesNode ? "facing the node" : "unturned"));
  }
  void Initialize() override {
    Note("Initialize");
    AttackingAgent::Initialize();
  }
  void SetNode(TowerDefense::Nodes::Node* node) override {
    Note("SetNode");
    AttackingAgent::SetNode(node);
  }
};

TEST_F(WaveTest, ASpawnedAgentIsPlacedThenInitialisedThenGivenItsNodeThenTurned) {
  host::TypeRegistry& registry = host::TypeRegistry::Global();
  TowerDefense::Level::RegisterLevelTypes(registry);
  registry.EnsureRegistered(&typeid(PlacedAgent), [](host::TypeRegistry& r) {
    r.Type<PlacedAgent>("Tests.PlacedAgent").Base<TowerDefense::Agents::AttackingAgent>();
  });
  std::vector<std::string> journal;
  PlacedAgent::journal = &journal;

  host::Entity agentTemplate("Grunt");  // inert, as the content store keeps templates
  agentTemplate.AddComponent<host::NavMeshAgent>();
  auto& prefab = agentTemplate.AddComponent<PlacedAgent>();
  TowerDefense::Agents::Data::AgentConfiguration grunt;
  grunt.agentPrefab = &prefab;
  host::Entity& start = engine->CreateEntity("Start");
  start.transform().set_position({3, 0, 4});
  start.transform().set_rotation(glm::quat(glm::vec3(0, 1.5f, 0)));
  auto& node = start.AddComponent<TowerDefense::Nodes::Node>();  // no area: spawns at the node itself

  auto& wave = engine->CreateEntity("Wave").AddComponent<Wave>();
  wave.spawnInstructions = {{&grunt, 0.25f, &node}};
  wave.Init();
  Step(2, k_Dt);
  EXPECT_THAT(journal, ElementsAre("Initialize at (3, 0, 4) unturned", "SetNode at (3, 0, 4) unturned"));
  auto* spawned = engine->FindObjectOfType<PlacedAgent>();
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(spawned->transform().rotation(), start.transform().rotation(), 1e-5f)))
      << "turned to the node last";
  PlacedAgent::journal = nullptr;
}

}  // namespace
