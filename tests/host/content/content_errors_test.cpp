/*
 * Feeds good and broken JSON to the content loader and checks what comes out, above all the
 * wording of its errors. One group of tests stages entity lists from parsed text under the name
 * level.json; the other writes files into a content folder and loads them by path. Both need Probe
 * and Picky in the global type registry before any JSON names them, which the fixture constructors
 * see to. A failed load has to say where the fault is and must leave no entities or assets behind.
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
#include "support/content_folder.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

enum class Mood { Calm, Angry };

// Has one field of each kind the tests feed with good or bad values, so a wrong number, enum name,
// vector or reference can be provoked through a single component type.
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
  // The default of 0 passes the check in OnLoaded, so an asset file that leaves "value" out is
  // accepted.
  int value = 0;
  // Lets one Picky name another, which is how the tests build two assets that refer to each other.
  host::Ref<host::DataAsset> other;
  void OnLoaded() override {
    // Throws a plain ArgumentError that knows nothing of files; the tests expect it to reach the
    // caller as a ContentError with the asset's path put in front.
    if (value < 0) throw host::ArgumentError("value must not be negative", "value");
  }
};

void RegisterProbe(host::TypeRegistry& registry) {
  // The function's own address is the key, so the fixtures, which come here again for each test,
  // always ask for the same registration.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterProbe), [](host::TypeRegistry& r) {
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
    r.Type<Picky>("Tests.Picky").Base<host::DataAsset>().Field("value", &Picky::value).Field("other", &Picky::other);
  });
}

class ContentErrorsTest : public EngineTest {
 protected:
  ContentErrorsTest() { RegisterProbe(host::TypeRegistry::Global()); }

  // The message of loading `entities` as "level.json", or "" when it loads.
  std::string LoadError(const std::string& entities) {
    // Only ContentError is turned into text. Any other exception passes through and fails the
    // calling test, so an error of the wrong type can't pass for a good message.
    try {
      host::ContentStore::Current().StageEntities(host::Json::parse(entities), "level.json");
    } catch (const host::ContentError& error) {
      return error.what();
    }
    return "";
  }
};

// A names "b" before B has been read, so the reference can be resolved only once the later
// entity's component exists.
TEST_F(ContentErrorsTest, GoodDataLoadsAndReferencesResolveInEitherOrder) {
  const std::string good = R"([
    {"name": "A", "components": [{"type": "Tests.Probe", "partner": {"ref": "b"}, "mood": "Angry",
                                  "offset": [1, 2, 3], "count": 4, "speed": 2.5, "label": "x"}]},
    {"name": "B", "components": [{"type": "Tests.Probe", "id": "b"}]}])";
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(good), "level.json");
  // An assertion rather than an expectation, because the lines below index both roots.
  ASSERT_EQ(staged.roots.size(), 2u);
  const Probe* a = staged.roots[0]->GetComponent<Probe>();
  EXPECT_EQ(a->partner.Get(), staged.roots[1]->GetComponent<Probe>());
  EXPECT_EQ(a->mood, Mood::Angry);
  EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
}

// The target id belongs to the Panel entity itself, not to one of its components, and the JSON
// false is what SetActive receives when the event is invoked.
TEST_F(ContentErrorsTest, ConfiguredCallsCanShowAndHideEntities) {
  const std::string data = R"([
    {"name": "Button", "components": [{"type": "Tests.Probe",
      "clicked": [{"target": {"ref": "panel"}, "method": "SetActive", "argument": false}]}]},
    {"name": "Panel", "id": "panel"}])";
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(data), "level.json");
  // Only the entity list is moved from; the roots are still needed below to reach the button and
  // the panel.
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  host::Entity& panel = *staged.roots[1];
  // Without this check a panel that started out hidden would let the last expectation pass with
  // the call never made.
  ASSERT_TRUE(panel.activeSelf());
  staged.roots[0]->GetComponent<Probe>()->clicked.Invoke();
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ContentErrorsTest, EveryBadFileNamesTheFileThePlaceAndTheField) {
  struct Case {
    const char* entities;
    // Matched as a part of the message, so a row can give just the piece that matters to it.
    const char* expected;
  };
  // Places are built from entity names and component indexes: entity B under A is /A/B, and A's
  // first component is /A/components[0]. Each row holds a single fault, so the expected text can't
  // come from another one.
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
    // If a row loads without an error the message is "", the search finds nothing and the row
    // fails here.
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.entities << "\n  gave: " << message;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the file name.
    EXPECT_EQ(message.rfind("level.json", 0), 0u) << message;
  }
}

// Both entities are faulty in different ways. Finding both places in one message shows that the
// loader goes on after the first fault, and the unchanged entity count shows that neither A nor B
// was left in the engine.
TEST_F(ContentErrorsTest, AllProblemsOfAFileAreReportedTogetherAndNothingStays) {
  const std::size_t before = engine->entityCount();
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
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the load.
  std::ofstream(dir / "assets" / "picky.json") << R"({"type": "Tests.Picky", "value": -1})";
  host::Content::SetRoot(dir);
  // The second attempt is the real check: had the first left the rejected asset in the store, this
  // load would return it instead of throwing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      host::ContentStore::Current().LoadAsset("assets/picky.json");
      ADD_FAILURE() << "attempt " << attempt << " loaded a rejected asset";
    } catch (const host::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find("data/assets/picky.json: value must not be negative"), std::string::npos)
          << error.what();
    }
  }
  host::Content::SetRoot({});  // back to the configured content
  std::filesystem::remove_all(dir);
}

TEST_F(ContentErrorsTest, ContentPathsCannotLeaveTheContentRoot) {
  // Covers a leading parent step, an absolute path, and a path that enters a folder first:
  // scenes/../../x.json comes down to ../x.json, one level above the root.
  for (const char* path : {"../secret.json", "/etc/passwd", "scenes/../../x.json"})
    EXPECT_THROW(host::Content::Resolve(path), host::ContentError) << path;
  EXPECT_NO_THROW(host::Content::Resolve("scenes/Sample.json"));
}

// Works on files in a content folder. Load returns the error text, or "" when the file loads, and
// the tests below compare against that.
class ContentFilesTest : public testing_support::ContentFolderTest {
 protected:
  ContentFilesTest() { RegisterProbe(host::TypeRegistry::Global()); }
};

struct BadFile {
  std::string name, path, text, message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. It makes a failing case show its path and text.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.path << ": " << bad.text; }

class BadFileTest : public ContentFilesTest, public ::testing::WithParamInterface<BadFile> {};

// Loads the same bad file twice. An equal message the second time shows that the first failure
// left nothing that changes the outcome, and the two counts check the store and the engine
// directly.
TEST_P(BadFileTest, NamesTheFileThePlaceAndTheFieldAndLeavesNothingBehind) {
  const BadFile& bad = GetParam();
  Write(bad.path, bad.text);
  // Taken before the first load, so that entities left over from either load would show up as a
  // difference.
  const std::size_t entities = engine->entityCount();
  const std::string first = Load(bad.path);
  EXPECT_NE(first.find(bad.message), std::string::npos) << "gave: " << first;
  EXPECT_EQ(Load(bad.path), first) << "a second load must fail the same way";
  EXPECT_EQ(host::ContentStore::Current().assetCount(), 0u);
  EXPECT_EQ(engine->entityCount(), entities);
}

// The numbers are picked to fail at different stages. 1e309 is too large for a double and fails in
// parsing, 1e300 fits a double but not a float, and 1e10 fits a double but not an int. 4294967296
// is 2^32, which would become layer 0 if cut to 32 bits. In the SyntaxError row the second line
// starts with a space, so the brace that breaks off "tru" stands in column 12.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFileTest,
    ::testing::Values(
        BadFile{"NumberOverflow", "scenes/Level.json",
                "{\"entities\": [{\"name\": \"A\", \"components\": [\n  {\"type\": \"Tests.Probe\", \"speed\": 1e309}]}]}",
                "data/scenes/Level.json: /A/components[0]: field \"speed\": number overflow parsing '1e309' (line 2, "
                "column"},
        BadFile{"NumberOverflowInAChild", "templates/t.json",
                R"({"name": "T", "children": [{"name": "C", "transform": {"position": [0, -1e999, 0]}}]})",
                "data/templates/t.json: /T/C/transform: field \"position[1]\": number overflow parsing '-1e999'"},
        BadFile{"NumberOverflowInAnAsset", "assets/a.json", R"({"type": "Tests.Picky", "value": 1e400})",
                "data/assets/a.json: field \"value\": number overflow parsing '1e400'"},
        BadFile{"SyntaxError", "templates/t.json", "{\"name\": \"T\",\n \"tag\": tru}",
                "data/templates/t.json: /T: field \"tag\": syntax error while parsing value - invalid literal; last "
                "read: '\"tag\": tru}' (line 2, column 12)"},
        BadFile{"NotJsonAtAll", "templates/t.json", "<entity/>",
                "data/templates/t.json: syntax error while parsing value - invalid literal; last read: '<' (line 1, "
                "column 1)"},
        BadFile{"TransformComponent", "templates/t.json",
                R"({"name": "T", "components": [{"type": "Transform"}]})",
                "data/templates/t.json: /T/components[0]: an entity has exactly one Transform"},
        BadFile{"WholeNumberOutOfRange", "scenes/Level.json",
                R"({"entities": [{"name": "A", "components": [{"type": "Tests.Probe", "count": 1e10}]}]})",
                "data/scenes/Level.json: /A/components[0]: field \"count\": expected a whole number from -2147483648 "
                "to 2147483647, found the number 10000000000.0"},
        BadFile{"FloatOutOfRange", "scenes/Level.json",
                R"({"entities": [{"name": "A", "components": [{"type": "Tests.Probe", "offset": [0, 1e300, 0]}]}]})",
                "/A/components[0]: field \"offset\": expected a number within the range of a float, found the "
                "number 1e+300"},
        BadFile{"EnumNumberOutOfRange", "templates/t.json",
                R"({"name": "T", "components": [{"type": "Tests.Probe", "mood": 99999999999}]})",
                "data/templates/t.json: /T/components[0]: field \"mood\": expected a whole number"},
        BadFile{"LayerOutOfRange", "templates/t.json", R"({"name": "T", "layer": 4294967296})",
                "data/templates/t.json: /T: \"layer\": no layer 4294967296"},
        BadFile{"MissingNestedTemplate", "templates/t.json",
                R"({"name": "T", "components": [{"type": "Tests.Probe", "partner": {"template": "templates/none.json",
                    "component": "Tests.Probe"}}]})",
                "data/templates/t.json: /T/components[0]: field \"partner\": data/templates/none.json: cannot open "
                "the file: No such file or directory"}),
    [](const auto& info) { return info.param.name; });

// Reading a pulls in b, b refers back to the unfinished a, and then a is rejected for its -1. Both
// must go, hence the count of 0. Loading b afterwards runs into the same rejection from the other
// side, so the message names b, its field and then a.
TEST_F(ContentFilesTest, AssetsCachedDuringAFailedLoadAreTakenBackWithIt) {
  // b loads while a is being read and refers back to it: kept, it would point at nothing.
  Write("assets/a.json", R"({"type": "Tests.Picky", "other": {"asset": "assets/b.json"}, "value": -1})");
  Write("assets/b.json", R"({"type": "Tests.Picky", "other": {"asset": "assets/a.json"}})");
  EXPECT_NE(Load("assets/a.json").find("value must not be negative"), std::string::npos);
  EXPECT_EQ(host::ContentStore::Current().assetCount(), 0u);
  EXPECT_NE(Load("assets/b.json").find("data/assets/b.json: field \"other\": data/assets/a.json"), std::string::npos);
  EXPECT_EQ(host::ContentStore::Current().assetCount(), 0u);
}

// Uses the same path for both versions, so a failure remembered by path would make the second load
// fail too.
TEST_F(ContentFilesTest, ATemplateThatFailedLoadsOnceItIsMended) {
  Write("templates/t.json", R"({"name": "T", "components": [{"type": "Transform"}]})");
  EXPECT_NE(Load("templates/t.json"), "");
  Write("templates/t.json", R"({"name": "T", "components": [{"type": "Tests.Probe"}]})");
  EXPECT_EQ(Load("templates/t.json"), "");
}

}  // namespace
