// Content beyond the loader's bounds (deep, huge, counts that would exhaust memory or time) is
// refused with an error that names the file and the limit, quotes at most a short excerpt, and
// never takes the loader down.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/content/content_limits.h"
#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "samples/spark_fountain.h"
#include "support/content_folder.h"

namespace {

// Gives the tests a reference that can link templates into a chain and a list that can be made as
// long as needed.
struct Chain : host::Behaviour {
  host::Ref<Chain> next;
  std::vector<int> values;
};

void RegisterChain(host::TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterChain), [](host::TypeRegistry& r) {
    r.Type<Chain>("Limits.Chain").Base<host::Behaviour>().Field("next", &Chain::next).Field("values", &Chain::values);
  });
}

std::string Repeat(const std::string& part, std::size_t times) {
  std::string out;
  // Reserves the full size at once, as some callers repeat a part 100000 times.
  out.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

// A scene of one entity whose Limits.Chain component has the given fields.
std::string SceneWithChain(const std::string& fields) {
  // The fields go in as raw text, so a caller can pass JSON that is unfinished or nested far too
  // deep. They follow a comma, so at least one field is expected.
  return R"({"entities": [{"name": "A", "components": [{"type": "Limits.Chain", )" + fields + "}]}]}";
}

// An entity nested `depth` deep through "children".
std::string NestedChildren(std::size_t depth) {
  // Opens depth - 1 parents, adds a leaf and closes the parents again; a depth of 2 gives one
  // parent with one child. The depth must be at least 1, because the subtraction is unsigned. Each
  // parent adds two JSON levels, its object and its list, so 33 entities make 65 levels.
  return Repeat(R"({"name": "E", "children": [)", depth - 1) + R"({"name": "E"})" + Repeat("]}", depth - 1);
}

class ContentLimitsTest : public testing_support::ContentFolderTest {
 protected:
  ContentLimitsTest() {
    RegisterChain(host::TypeRegistry::Global());
    // Samples.SparkFountain, used by the burst cases, comes from here.
    Samples::RegisterSampleTypes(host::TypeRegistry::Global());
  }
};

struct OverLimit {
  std::string name, path;
  // A function rather than a string, so the texts, some of them megabytes long, are built only
  // when their own case runs.
  std::function<std::string()> text;
  std::string message;
};
// Prints the name alone, which keeps the huge text out of the test output.
void PrintTo(const OverLimit& c, std::ostream* out) { *out << c.name; }

class OverLimitTest : public ContentLimitsTest, public ::testing::WithParamInterface<OverLimit> {};

// The file name must open the message, the limit may stand anywhere in it, and the whole must stay
// under 1000 characters even when the input runs to megabytes. The failure output is cut to 300
// characters for the same reason.
TEST_P(OverLimitTest, IsRefusedWithTheFileTheLimitAndAShortMessage) {
  const OverLimit& c = GetParam();
  Write(c.path, c.text());
  const std::string message = Load(c.path);
  EXPECT_EQ(message.rfind("data/" + c.path + ": ", 0), 0u) << message.substr(0, 300);
  EXPECT_NE(message.find(c.message), std::string::npos) << message.substr(0, 300);
  EXPECT_LT(message.size(), 1000u) << "messages quote a bounded excerpt";
}

// Most rows go just past a bound: 20000 entities plus "Last" make 20001, and 10000 items plus a
// final 1 make 10001. 33 nested entities are only 65 JSON levels, below the limit of 100, so the
// entity limit of 32 is what stops them, while 20000 hit the JSON limit first. In
// UnterminatedHugeString the closing brackets that SceneWithChain adds fall inside the open
// string, so the text ends before the string does.
INSTANTIATE_TEST_SUITE_P(
    Table, OverLimitTest,
    ::testing::Values(
        OverLimit{"DeepObjectInAReferenceField", "scenes/Deep.json",
                  [] { return SceneWithChain(R"("next": )" + Repeat(R"({"a": )", 100000) + "1" + Repeat("}", 100000)); },
                  "/A/components[0]: field \"next.a.a.a"},
        OverLimit{"DeepObjectNamesItsLimit", "scenes/Deep.json",
                  [] { return SceneWithChain(R"("next": )" + Repeat(R"({"a": )", 100000) + "1" + Repeat("}", 100000)); },
                  "lists and objects nest deeper than the limit of 100"},
        OverLimit{"DeepListInATemplate", "templates/deep.json",
                  [] { return R"({"name": "T", "tag": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}"; },
                  "data/templates/deep.json: /T: field \"tag[0][0][0]"},
        OverLimit{"DeepChildren", "templates/deep.json", [] { return NestedChildren(20000); },
                  "lists and objects nest deeper than the limit of 100"},
        OverLimit{"ChildrenDeeperThanEntitiesMayNest", "templates/deep.json", [] { return NestedChildren(33); },
                  "entities nest deeper than the limit of 32"},
        OverLimit{"TooManyEntities", "scenes/Crowd.json",
                  [] { return R"({"entities": [)" + Repeat(R"({"name": "E"}, )", 20000) + R"({"name": "Last"}]})"; },
                  "the file holds more entities than the limit of 20000"},
        OverLimit{"OversizedScene", "scenes/Huge.json",
                  [] { return R"({"entities": [], "description": ")" + std::string(8 * 1024 * 1024, 'x') + "\"}"; },
                  "bytes, more than the limit of 8388608 bytes for a scene"},
        OverLimit{"OversizedAsset", "assets/huge.json",
                  [] { return R"({"type": "DataAsset", "x": ")" + std::string(2 * 1024 * 1024, 'x') + "\"}"; },
                  "bytes, more than the limit of 2097152 bytes for a data asset"},
        OverLimit{"LongList", "scenes/Long.json",
                  [] { return SceneWithChain(R"("values": [)" + Repeat("1, ", 10000) + "1]"); },
                  "field \"values\": a list of 10001 items, more than the limit of 10000"},
        OverLimit{"HugeIdIsQuotedShort", "scenes/Id.json",
                  [] { return SceneWithChain(R"("next": {"ref": ")" + std::string(1 << 20, 'q') + "\"}"); },
                  "no entity or component has the id \"qqqq"},
        OverLimit{"HugeReferenceIsQuotedShort", "scenes/Ref.json",
                  [] { return SceneWithChain(R"("next": {"what": [)" + Repeat("[1, 2, 3], ", 50000) + "0]}"); },
                  "a reference needs \"ref\", \"asset\" or \"template\", found {\"what\": [[1, 2, 3]"},
        OverLimit{"UnterminatedHugeString", "scenes/Cut.json",
                  [] { return SceneWithChain(R"("next": ")" + std::string(1 << 20, 'z')); },
                  "last read: '\"zzzz"},
        OverLimit{"PoolCapacity", "templates/pooled.json",
                  [] {
                    return R"({"name": "P", "components": [{"type": "Core.Utilities.Poolable", )"
                           R"("initialPoolCapacity": 1e8}]})";
                  },
                  "/P/components[0]: field \"initialPoolCapacity\": 100000000.0 is more than the limit of 10000"},
        OverLimit{"Burst", "templates/fountain.json",
                  [] { return R"({"name": "F", "components": [{"type": "Samples.SparkFountain", "burst": 100000000}]})"; },
                  "/F/components[0]: field \"burst\": 100000000 is more than the limit of 1000"}),
    [](const auto& info) { return info.param.name; });

// The counterpart of the table above: 32 nested entities, a burst of 1000, a pool of 10000 and a
// list of 9999 + 1 items all have to load, so the bounds themselves are allowed.
TEST_F(ContentLimitsTest, ContentAtTheLimitsLoads) {
  Write("templates/deep.json", NestedChildren(32));
  Write("templates/fountain.json",
        R"({"name": "F", "components": [{"type": "Samples.SparkFountain", "burst": 1000},
                                        {"type": "Core.Utilities.Poolable", "initialPoolCapacity": 10000}]})");
  Write("scenes/Long.json", SceneWithChain(R"("values": [)" + Repeat("1, ", 9999) + "1]"));
  EXPECT_EQ(Load("templates/deep.json"), "");
  EXPECT_EQ(Load("templates/fountain.json"), "");
  EXPECT_EQ(Load("scenes/Long.json"), "");
}

TEST_F(ContentLimitsTest, TemplatesLoadingEachOtherStopAtTheNestingLimit) {
  // t0 → t1 → ... → tN, each naming the next one's Limits.Chain.
  const auto writeChain = [&](int length) {
    for (int i = 0; i < length; ++i)
      Write(fmt::format("templates/t{}.json", i),
            fmt::format(R"({{"name": "T{}", "components": [{{"type": "Limits.Chain"{}}}]}})", i,
                        i + 1 < length ? fmt::format(R"(, "next": {{"template": "templates/t{}.json", "component": "Limits.Chain"}})", i + 1) : ""));
  };
  // Eight files more than allowed, all of them present, so the error can't come from a missing
  // file.
  writeChain(host::k_MaxNestedLoads + 8);
  const std::string message = Load("templates/t0.json");
  EXPECT_NE(message.find("templates and assets load each other more than 32 files deep (the limit)"), std::string::npos)
      << message.substr(0, 400);
  EXPECT_EQ(host::ContentStore::Current().assetCount(), 0u);
  // Overwrites the first files with a chain of exactly the permitted length; the file that is now
  // last loses its "next".
  writeChain(host::k_MaxNestedLoads);
  // Left over from the longer chain. With it gone, a load that still went one file too far would
  // fail on the missing file.
  std::filesystem::remove(root() / fmt::format("templates/t{}.json", host::k_MaxNestedLoads));
  EXPECT_EQ(Load("templates/t0.json"), "");
}

// Checks both a scene and an asset with 80 problems each. Fifty are listed and the remaining 30
// appear only as a number.
TEST_F(ContentLimitsTest, ProblemsPastTheFiftiethAreCountedNotListed) {
  // 80 components of an unknown type; an asset with 80 unknown fields.
  Write("scenes/Many.json",
        R"({"entities": [{"name": "A", "components": [)" + Repeat(R"({"type": "Nope"}, )", 79) + R"({"type": "Nope"}]}]})");
  std::string fields;
  for (int i = 0; i < 80; ++i) fields += fmt::format(R"(, "f{}": 1)", i);
  Write("assets/many.json", R"({"type": "DataAsset")" + fields + "}");
  for (const char* path : {"scenes/Many.json", "assets/many.json"}) {
    const std::string message = Load(path);
    // Fifty line breaks separate 51 lines: the fifty listed problems and the closing count.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 50) << path;
    EXPECT_TRUE(message.ends_with(fmt::format("data/{}: and 30 more problems", path))) << message.substr(message.size() - 80);
  }
}

TEST_F(ContentLimitsTest, OnlyRegularFilesAreRead) {
  // Also creates the templates folder, which mkfifo would not do for the pipe below.
  std::filesystem::create_directories(root() / "templates/folder.json");
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a loader
  // that opened it first would hang the test.
  ASSERT_EQ(::mkfifo((root() / "templates/pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(Load("templates/pipe.json"), "data/templates/pipe.json: not a regular file");  // and does not wait on it
  EXPECT_EQ(Load("templates/folder.json"), "data/templates/folder.json: not a regular file");
}

}  // namespace
