/*
 * Checks that content files load correctly and that faulty ones are refused with a message that
 * leads to the mistake. Probe and Picky are registered under test names, and JSON text naming them
 * is then staged through the content store. Good data is inspected on the staged entities or
 * adopted into the engine first, while bad data goes through LoadError, which turns the exception
 * into text to search. The last tests cover an asset that rejects its own values and paths that
 * try to leave the content root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/content/content_store.h"
#include "host/content/configured_event.h"
#include "host/content/data_asset.h"
#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/errors.h"
#include "host/core/ref.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

enum class Mood { Calm, Angry };

// Has fields of different kinds (numbers, text, enum, vector, reference, event), so each
// conversion from JSON can be tested on a single component.
struct Probe : host::Behaviour {
  int count = 0;
  float speed = 0.0f;
  std::string label;
  Mood mood = Mood::Calm;
  glm::vec3 offset{0.0f};
  host::Ref<Probe> partner;
  host::ConfiguredEvent<> clicked;
};

// An asset that rejects its own data once its fields are read.
struct Picky : host::DataAsset {
  int value = 0;
  void OnLoaded() override {
    // Thrown as a plain ArgumentError; the asset test expects it to surface as a ContentError with
    // the file's path in front.
    if (value < 0) throw host::ArgumentError("value must not be negative", "value");
  }
};

void RegisterProbe(host::TypeRegistry& registry) {
  // The registry is global and the fixture runs this for every test, so the function's address
  // serves as the key for EnsureRegistered.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterProbe), [](host::TypeRegistry& r) {
    // The strings here and below are the names the JSON must use, and the expected error messages
    // quote them too.
    r.Enum<Mood>("Tests.Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    r.Type<Probe>("Tests.Probe")
        .Base<host::Behaviour>()
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("mood", &Probe::mood)
        .Field("offset", &Probe::offset)
        .Field("partner", &Probe::partner)
        .Field("clicked", &Probe::clicked);
    r.Type<Picky>("Tests.Picky").Base<host::DataAsset>().Field("value", &Picky::value);
  });
}

class ContentErrorsTest : public EngineTest {
 protected:
  ContentErrorsTest() { RegisterProbe(host::TypeRegistry::Global()); }

  // The message of loading `entities` as "level.json", or "" when it loads.
  std::string LoadError(const std::string& entities) {
    try {
      // The staged entities are dropped at once, since callers want only the message.
      host::ContentStore::Current().StageEntities(host::Json::parse(entities), "level.json");
    } catch (const host::ContentError& error) {
      return error.what();
    }
    // An empty result matches no expected text, so data that loads by mistake fails the calling
    // test.
    return "";
  }
};

TEST_F(ContentErrorsTest, GoodDataLoadsAndReferencesResolveInEitherOrder) {
  // A refers to "b" before B has been read, so references can be resolved only after all entities
  // exist. The id here belongs to B's component, not to the entity.
  const std::string good = R"([
    {"name": "A", "components": [{"type": "Tests.Probe", "partner": {"ref": "b"}, "mood": "Angry",
                                  "offset": [1, 2, 3], "count": 4, "speed": 2.5, "label": "x"}]},
    {"name": "B", "components": [{"type": "Tests.Probe", "id": "b"}]}])";
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(good), "level.json");
  ASSERT_EQ(staged.roots.size(), 2u);
  const Probe* a = staged.roots[0]->GetComponent<Probe>();
  EXPECT_EQ(a->partner.Get(), staged.roots[1]->GetComponent<Probe>());
  EXPECT_EQ(a->mood, Mood::Angry);
  EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
}

TEST_F(ContentErrorsTest, ConfiguredCallsCanShowAndHideEntities) {
  // Here the id belongs to the entity itself, so the call's target is an entity and SetActive
  // receives the false given as its argument.
  const std::string data = R"([
    {"name": "Button", "components": [{"type": "Tests.Probe",
      "clicked": [{"target": {"ref": "panel"}, "method": "SetActive", "argument": false}]}]},
    {"name": "Panel", "id": "panel"}])";
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(data), "level.json");
  // Only the entities are moved away; roots is still needed below to reach the button and the
  // panel.
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  host::Entity& panel = *staged.roots[1];
  ASSERT_TRUE(panel.activeSelf());
  staged.roots[0]->GetComponent<Probe>()->clicked.Invoke();
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ContentErrorsTest, EveryBadFileNamesTheFileThePlaceAndTheField) {
  struct Case {
    const char* entities;
    // A part of the message, not the whole, so most cases can leave out the file prefix that the
    // loop checks separately.
    const char* expected;
  };
  // The misspelt keys such as "cuont" and "positon" are the faults under test; correcting them
  // would make the data load and the case fail.
  const Case cases[] = {
      {R"([{"name": "A", "components": [{"type": "Tests.Nope"}]}])", "level.json: /A/components[0]: unknown type \"Tests.Nope\""},
      {R"([{"name": "A", "components": [{"type": "Tests.Probe", "cuont": 1}]}])", "/A/components[0]: field \"cuont\": unknown field of Tests.Probe"},
      {R"([{"name": "A", "components": [{"type": "Tests.Probe", "count": "many"}]}])", "/A/components[0]: field \"count\""},
      {R"([{"name": "A", "components": [{"type": "Tests.Probe", "mood": "Sleepy"}]}])", "field \"mood\""},
      {R"([{"name": "A", "components": [{"type": "Tests.Probe", "offset": [1, 2]}]}])", "field \"offset\""},
      {R"([{"name": "A", "components": [{"type": "Tests.Probe", "partner": {"ref": "ghost"}}]}])",
       "no entity or component has the id \"ghost\" in this file"},
      {R"([{"name": "A", "children": [{"name": "B", "colour": "red"}]}])", "level.json: /A/B: unknown entity key \"colour\""},
      {R"([{"name": "A", "transform": {"positon": [0, 0, 0]}}])", "/A/transform: unknown key \"positon\""},
      {R"([{"name": "A", "id": "x"}, {"name": "B", "id": "x"}])", "duplicate id \"x\""},
      {R"([{"name": "A", "components": [{"type": "Tests.Probe", "partner": {"asset": "../../etc/passwd"}}]}])", "field \"partner\""},
      {R"([{"name": "A", "components": [{"count": 1}]}])", "a component needs a \"type\" name"},
  };
  for (const Case& c : cases) {
    const std::string message = LoadError(c.entities);
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.entities << "\n  gave: " << message;
    // rfind with position 0 can match only at the very start, so every message must begin with the
    // file name.
    EXPECT_EQ(message.rfind("level.json", 0), 0u) << message;
  }
}

TEST_F(ContentErrorsTest, AllProblemsOfAFileAreReportedTogetherAndNothingStays) {
  const std::size_t before = engine->entityCount();
  // Two independent faults in two entities: an unknown type, and a boolean where an integer
  // belongs. Both must be listed, so loading can't stop at the first.
  const std::string message = LoadError(R"([
    {"name": "A", "components": [{"type": "Tests.Nope"}]},
    {"name": "B", "components": [{"type": "Tests.Probe", "count": true}]}])");
  EXPECT_NE(message.find("/A/components[0]"), std::string::npos) << message;
  EXPECT_NE(message.find("/B/components[0]"), std::string::npos) << message;
  EXPECT_EQ(engine->entityCount(), before);
}

TEST_F(ContentErrorsTest, AnAssetThatRejectsItsDataIsNotKeptHalfLoaded) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "drakeward-picky-content";
  std::filesystem::create_directories(dir / "assets");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadAsset reads it.
  std::ofstream(dir / "assets" / "picky.json") << R"({"type": "Tests.Picky", "value": -1})";
  // The root is shared state beyond this test, so it has to be set back at the end.
  host::Content::SetRoot(dir);
  // The second attempt is the real check: if the first had left the rejected asset in the store,
  // this one would return it instead of throwing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      host::ContentStore::Current().LoadAsset("assets/picky.json");
      ADD_FAILURE() << "attempt " << attempt << " loaded a rejected asset";
    } catch (const host::ContentError& error) {
      // The path is reported as data/ plus the relative name, even though the root is a temporary
      // folder here.
      EXPECT_NE(std::string(error.what()).find("data/assets/picky.json: value must not be negative"), std::string::npos)
          << error.what();
    }
  }
  host::Content::SetRoot({});  // back to the configured content
  std::filesystem::remove_all(dir);
}

TEST_F(ContentErrorsTest, ContentPathsCannotLeaveTheContentRoot) {
  // One path climbs out directly and one is absolute. The third enters a folder and then goes up
  // twice, so it ends above the root although it starts harmlessly.
  for (const char* path : {"../secret.json", "/etc/passwd", "scenes/../../x.json"})
    EXPECT_THROW(host::Content::Resolve(path), host::ContentError) << path;
  EXPECT_NO_THROW(host::Content::Resolve("scenes/Sample.json"));
}

}  // namespace
