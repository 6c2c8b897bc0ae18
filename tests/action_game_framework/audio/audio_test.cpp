// Health-change sounds, random weighted clips and hit-object spawners — played from configured
// events, so never throwing inside the hit that asked for them.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <vector>

#include "action_game_framework/audio/health_change_audio_source.h"
#include "action_game_framework/audio/random_audio_source.h"
#include "action_game_framework/audio/register_types.h"
#include "action_game_framework/spawning/hit_object.h"
#include "action_game_framework/spawning/hit_object_spawner.h"
#include "core/health/damageable_behaviour.h"
#include "core/health/register_types.h"
#include "host/audio/audio_source.h"
#include "host/content/content_store.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "support/engine_fixture.h"

using ActionGameFramework::Audio::HealthChangeAudioSource;
using ActionGameFramework::Audio::RandomAudioSource;

namespace {

// A hit object that remembers the hit it was given.
struct RecordingHitObject : ActionGameFramework::Spawning::HitObject {
  // Keeps the point of the latest hit, so that a test can compare it with the point of the HitInfo
  // that it handed to the spawner.
  void SetHitInfo(Core::Health::HitInfo info) override { point = info.damagePoint(); ++calls; }
  glm::vec3 point{0.0f};
  int calls = 0;
};

// Builds on the engine fixture's engine and log. The constructor runs for each test, so the types
// are known before a test stages JSON that names them.
class AudioTest : public testing_support::EngineTest {
 protected:
  AudioTest() {
    host::TypeRegistry& registry = host::TypeRegistry::Global();
    ActionGameFramework::Audio::RegisterActionGameFrameworkAudioTypes(registry);
    ActionGameFramework::Spawning::RegisterSpawningTypes(registry);
    Core::Health::RegisterCoreHealthTypes(registry);
    // The registry is global and outlasts a single test, while this constructor runs once per
    // test. The address of k_TestTypes serves as the key under which the test type is registered.
    // Its string name is what the spawner test writes in its JSON, and the declared base ties it
    // to HitObject.
    registry.EnsureRegistered(&k_TestTypes, [](host::TypeRegistry& r) {
      r.Type<RecordingHitObject>("Tests.RecordingHitObject").Base<ActionGameFramework::Spawning::HitObject>();
    });
  }

  // The library is handed the name and the clip is returned by address, so a test can compare
  // clips by pointer or by name.
  host::AudioClip* Clip(const std::string& name) { return &host::AudioClipLibrary::Current().Add(name, 1.0f); }
  // Takes one entity as JSON text, wraps it in an array because staging works on a list, and moves
  // the staged entities into the active scene. The root pointer is taken before the move and
  // returned after it, so adoption has to keep the entity at its address.
  host::Entity& Live(std::string_view json) {
    host::StagedEntities staged =
        host::ContentStore::Current().StageEntities(host::Json::array({host::Json::parse(json)}), "audio.json");
    host::Entity* root = staged.roots.front();
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
    return *root;
  }
  // A health change of `amount`.
  static Core::Health::HealthChangeInfo Change(float amount) { return {nullptr, 100.0f, 100.0f - amount, nullptr}; }
  // A source may have no clip yet; the word "none" then turns up in the failed comparison instead
  // of a null dereference.
  static std::string ClipName(const host::AudioSource& source) { return source.clip() ? source.clip()->name() : "none"; }

  // Its value is not used, just its address. Being static, it gives the same key for each fixture
  // object.
  static inline int k_TestTypes = 0;
};

TEST_F(AudioTest, AHealthChangePlaysTheFirstEntryThatCoversItAndSortingOrdersTheEntries) {
  host::AudioClip* small = Clip("small");
  host::AudioClip* big = Clip("big");
  host::Entity& entity = engine->CreateEntity("Body");
  // The entity stays inactive while it is being set up, so that playOnAwake is already off and the
  // sounds are in place when it wakes. A play on waking would upset the count of 4 below.
  entity.SetActive(false);
  auto& source = entity.AddComponent<host::AudioSource>();
  source.playOnAwake = false;
  auto& sounds = entity.AddComponent<HealthChangeAudioSource>();
  // The number in each entry is the largest change it covers, the bound included: 3 and 5 fall to
  // small, 12 passes 5 and falls to big, and 40 is beyond both.
  sounds.soundSelector.healthChangeSounds = {{5.0f, small}, {20.0f, big}};
  entity.SetActive(true);

  struct Case {
    float change;
    const char* clip;
  };
  for (const Case& c : {Case{3, "small"}, Case{5, "small"}, Case{12, "big"}, Case{40, "big"}}) {
    sounds.PlayHealthChangeSound(Change(c.change));
    EXPECT_EQ(ClipName(source), c.clip) << "a change of " << c.change;
  }
  // Three changes found an entry and the fourth, 40, did not, yet it counts as a play because the
  // source still held big.
  EXPECT_EQ(source.playCount(), 4) << "too big for every entry: the previous clip plays again";
  EXPECT_THAT(log.texts(host::LogLevel::Info), ::testing::Contains("Could not find sound for healthChange of 40"));

  // Out of order the first covering entry wins, until sorted.
  sounds.soundSelector.healthChangeSounds = {{20.0f, big}, {5.0f, small}};
  // A change of 3 lies under both bounds, and the 20 entry now stands first, so big is played.
  // This also shows that playing does not sort the list by itself.
  sounds.PlayHealthChangeSound(Change(3));
  EXPECT_EQ(ClipName(source), "big");
  // Sorting puts the 5 entry ahead of the 20 entry, so the same change of 3 now meets small first.
  sounds.Sort();
  sounds.PlayHealthChangeSound(Change(3));
  EXPECT_EQ(ClipName(source), "small");
}

TEST_F(AudioTest, AConfiguredEventPassesTheHealthChangeToTheSound) {
  // Added before staging, because the JSON refers to the clip by this name.
  Clip("thud");
  // The whole chain is wired by data: the listener watches the component with id body, and its
  // damaged event calls PlayHealthChangeSound by name on the component with id sound. Nothing in
  // C++ connects the two.
  host::Entity& body = Live(R"({"name": "Body", "components": [
      {"type": "Core.Health.DamageableBehaviour", "id": "body", "configuration": {"maxHealth": 50, "startingHealth": 50}},
      {"type": "AudioSource", "id": "source", "playOnAwake": false},
      {"type": "ActionGameFramework.Audio.HealthChangeAudioSource", "id": "sound",
       "soundSelector": {"healthChangeSounds": [{"healthChange": 10, "sound": "thud"}]}},
      {"type": "Core.Health.DamageableListener", "damageableBehaviour": {"ref": "body"},
       "damaged": [{"target": {"ref": "sound"}, "method": "PlayHealthChangeSound"}]}]})");
  // A hit of 8 takes the health from 50 to 42. That change of 8 is within the entry's bound of 10,
  // so thud is chosen; had the event dropped its argument, the method would have no change to look
  // up.
  body.GetComponent<Core::Health::DamageableBehaviour>()->TakeDamage(8.0f, glm::vec3(0.0f), nullptr);
  const auto* source = body.GetComponent<host::AudioSource>();
  EXPECT_EQ(source->playCount(), 1);
  EXPECT_EQ(ClipName(*source), "thud");
}

TEST_F(AudioTest, WithoutASourceNothingPlaysAndWithoutSoundsTheCurrentClipPlays) {
  host::Entity& mute = engine->CreateEntity("Mute");
  // The entity has no AudioSource. Both ways of playing must return quietly here, leaving a log
  // line as the sole trace.
  auto& noSource = mute.AddComponent<HealthChangeAudioSource>();
  noSource.PlayHealthChangeSound(Change(5));
  noSource.PlaySound();
  host::Entity& empty = engine->CreateEntity("Empty");
  empty.SetActive(false);
  auto& source = empty.AddComponent<host::AudioSource>();
  source.playOnAwake = false;
  // The selector stays empty, so the clip set here is what must be heard, and it must be the same
  // clip afterwards.
  source.set_clip(Clip("current"));
  auto& noSounds = empty.AddComponent<HealthChangeAudioSource>();
  empty.SetActive(true);
  noSounds.PlayHealthChangeSound(Change(5));
  EXPECT_EQ(source.playCount(), 1);
  EXPECT_EQ(ClipName(source), "current");
  // A superset match, because the log may hold other lines and the order does not matter.
  EXPECT_THAT(log.texts(),
              ::testing::IsSupersetOf(
                  {"[HEALTH CHANGE AUDIO SOURCE] Missing audio source on Mute: it plays nothing",
                   "[HEALTH CHANGE AUDIO SOURCE] No health change sounds on Empty: it plays its current clip"}));
}

TEST_F(AudioTest, ARandomSourceDrawsByWeightAndReportsWhatItCannotPlay) {
  host::AudioClip* rare = Clip("rare");
  host::AudioClip* common = Clip("common");
  host::Entity& entity = engine->CreateEntity("Gun");
  entity.SetActive(false);
  auto& source = entity.AddComponent<host::AudioSource>();
  source.playOnAwake = false;
  auto& random = entity.AddComponent<RandomAudioSource>();
  // The weights add up to 4, so common should come up in 3 of 4 draws.
  random.clips.weightedItems = {{rare, 1}, {common, 3}};
  // Set while the entity is inactive, so the first activation below already plays a clip.
  random.playOnEnabled = true;
  entity.SetActive(true);
  EXPECT_EQ(source.playCount(), 1) << "played on enabling";
  entity.SetActive(false);
  entity.SetActive(true);
  EXPECT_EQ(source.playCount(), 2) << "and on every enabling after";

  // A fixed seed repeats the same draws on each run, so the tolerance below cannot fail now and
  // then by chance.
  host::Random::InitState(11);
  int commons = 0;
  for (int i = 0; i < 4000; ++i) {
    random.PlayRandomClip();
    commons += source.clip() == common ? 1 : 0;
  }
  // About 3000 of the 4000 draws should be common. The tolerance of 0.03 allows 120 draws either
  // way, more than four standard deviations of about 27.
  EXPECT_NEAR(commons / 4000.0, 0.75, 0.03);

  // Weights that add up to nothing: reported, nothing played, nothing thrown.
  auto& silent = engine->CreateEntity("Silent").AddComponent<RandomAudioSource>();
  // The entity has no source at this point, which gives the first of the two errors expected
  // below.
  silent.PlayRandomClip();
  silent.entity().AddComponent<host::AudioSource>().playOnAwake = false;
  // Now there is a source, but the weights sum to 0 and no draw is possible, which gives the
  // second error.
  silent.clips.weightedItems = {{rare, 0}};
  silent.PlayRandomClip();
  // The exact match in order also shows that the 4000 draws above logged no error.
  EXPECT_THAT(log.texts(host::LogLevel::Error),
              ::testing::ElementsAre("[RANDOM AUDIO SOURCE] Missing audio source", "[RANDOM AUDIO SOURCE] Missing audio clips"));
  EXPECT_EQ(silent.GetComponent<host::AudioSource>()->playCount(), 0);
}

TEST_F(AudioTest, AHitObjectSpawnerMakesItsObjectWhereTheHitLanded) {
  // The staged entities are not adopted by the engine; they stay in this local and act as
  // templates, so it has to outlive both spawners' calls.
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(
      host::Json::parse(R"([{"name": "Sparks", "components": [{"type": "Tests.RecordingHitObject"}],
                             "children": [{"name": "More", "components": [{"type": "Tests.RecordingHitObject"}]}]}])"),
      "sparks.json");
  auto& spawner = engine->CreateEntity("Spawner").AddComponent<ActionGameFramework::Spawning::SingleHitObjectSpawner>();
  EXPECT_EQ(spawner.InstantiateHitObject({Change(5), {1, 2, 3}}), nullptr) << "no template: nothing";
  spawner.templateToSpawn = staged.roots.front();
  host::Entity* sparks = spawner.InstantiateHitObject({Change(5), {1, 2, 3}});
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->transform().position(), glm::vec3(1, 2, 3));
  std::vector<RecordingHitObject*> objects;
  // The search takes in the root as well as its children, hence two objects: the one on Sparks and
  // the one on More. Both must have been told of the hit, not just the root's.
  sparks->GetComponentsInChildren(objects);
  ASSERT_EQ(objects.size(), 2u);
  for (const RecordingHitObject* object : objects) EXPECT_EQ(object->point, glm::vec3(1, 2, 3));

  auto& random = engine->CreateEntity("Random").AddComponent<ActionGameFramework::Spawning::RandomHitObjectSpawner>();
  // The template is valid and its weight is 0, so the null result comes from the failed draw and
  // not from a missing template.
  random.objectList.weightedItems = {{staged.roots.front(), 0}};
  EXPECT_EQ(random.InstantiateHitObject({Change(5), {0, 0, 0}}), nullptr) << "zero weights: nothing, nothing thrown";
}

}  // namespace
