/*
 * Binds a set of test types to the global type registry by string names and member pointers, which
 * is how content data can address their fields and methods. FuzzProbe, a behaviour, and FuzzAsset,
 * a data asset, are the two main types; FuzzRecord is a part of both, and FuzzMood of the probe.
 * Two places refuse data by throwing: OnLoaded in the asset, which looks at the list as a whole,
 * and the checkedCount setter, which looks at one value. The types sit in an unnamed namespace, so
 * other code reaches them through the registry.
 */
#include "fuzz_types.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/utilities/int_vector2.h"
#include "host/content/configured_event.h"
#include "host/content/data_asset.h"
#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/core/ref.h"

namespace drakeward::fuzz {
namespace {

enum class FuzzMood { Calm, Angry, Sleepy };

// FuzzProbe holds this both singly and in a list, so a record is read in each position. Its label
// is what FuzzAsset compares for duplicates.
struct FuzzRecord {
  int count = 0;
  float weight = 0.0f;
  std::string label;
  std::vector<glm::vec3> points;
  host::Ref<host::Entity> target;
};

struct FuzzProbe : host::Behaviour {
  bool flag = false;
  int count = 0;
  // Holds 0 to 255, so a number such as 256 in the data does not fit this field.
  std::uint8_t small = 0;
  std::int64_t wide = 0;
  std::uint64_t unsignedWide = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string label;
  FuzzMood mood = FuzzMood::Calm;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 plane{0.0f};
  glm::ivec2 cell{0};
  Core::Utilities::IntVector2 gridCell;
  // The glm constructor takes w first, so this default is the identity rotation.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  host::Color colour;
  // Has the same type as count but is registered with a limit of 100, so the two differ only in
  // that rule.
  int limited = 0;
  // Refers to the probe's own type, so the types allow probes to name each other in a ring.
  host::Ref<FuzzProbe> partner;
  host::Ref<host::Entity> entity;
  host::Ref<host::DataAsset> asset;
  std::vector<int> values;
  std::vector<FuzzMood> moods;
  std::vector<host::Ref<host::Entity>> entities;
  FuzzRecord record;
  std::vector<FuzzRecord> records;
  host::ConfiguredEvent<> clicked;
  host::ConfiguredEvent<int> changed;
  // Not registered as a field; it changes only through Poke.
  int pokes = 0;
  // Poke takes no argument and SetCount takes one int, matching the signatures of clicked and
  // changed.
  void Poke() { ++pokes; }
  void SetCount(int value) { count = value; }
};

// Rejects its own data once read, as several game assets do (duplicate labels).
struct FuzzAsset : host::DataAsset {
  int value = 0;
  std::vector<FuzzRecord> records;
  host::Ref<host::DataAsset> other;
  void OnLoaded() override {
    // Each label is compared with at most the next 63 records, which keeps the work proportional
    // to the list length. Equal labels at indexes 0 and 63 throw; at 0 and 64 that pair is not
    // compared. Empty labels never clash.
    for (std::size_t i = 0; i < records.size(); ++i)
      for (std::size_t j = i + 1; j < records.size() && j < i + 64; ++j)
        if (!records[i].label.empty() && records[i].label == records[j].label)
          throw host::ArgumentError("duplicate label " + records[i].label, "records");
  }
};

}  // namespace

void RegisterFuzzTypes() {
  host::TypeRegistry& registry = host::TypeRegistry::Global();
  // The function's own address is unique in the program, so it can identify this block of
  // registrations without a separate key.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterFuzzTypes), [](host::TypeRegistry& r) {
    r.Enum<FuzzMood>("Fuzz.Mood", {{"Calm", FuzzMood::Calm}, {"Angry", FuzzMood::Angry}, {"Sleepy", FuzzMood::Sleepy}});
    r.Record<FuzzRecord>("Fuzz.Record")
        .Field("count", &FuzzRecord::count)
        .Field("weight", &FuzzRecord::weight)
        .Field("label", &FuzzRecord::label)
        .Field("points", &FuzzRecord::points)
        .Field("target", &FuzzRecord::target);
    r.Type<FuzzProbe>("Fuzz.Probe")
        .Base<host::Behaviour>()
        .Field("flag", &FuzzProbe::flag)
        .Field("count", &FuzzProbe::count)
        .Field("small", &FuzzProbe::small)
        .Field("wide", &FuzzProbe::wide)
        .Field("unsignedWide", &FuzzProbe::unsignedWide)
        .Field("speed", &FuzzProbe::speed)
        .Field("precise", &FuzzProbe::precise)
        .Field("label", &FuzzProbe::label)
        .Field("mood", &FuzzProbe::mood)
        .Field("size", &FuzzProbe::size)
        .Field("offset", &FuzzProbe::offset)
        .Field("plane", &FuzzProbe::plane)
        .Field("cell", &FuzzProbe::cell)
        .Field("gridCell", &FuzzProbe::gridCell)
        .Field("rotation", &FuzzProbe::rotation)
        .Field("colour", &FuzzProbe::colour)
        .Field("limited", &FuzzProbe::limited, host::AtMost{100})
        .Field("partner", &FuzzProbe::partner)
        .Field("entity", &FuzzProbe::entity)
        .Field("asset", &FuzzProbe::asset)
        .Field("values", &FuzzProbe::values)
        .Field("moods", &FuzzProbe::moods)
        .Field("entities", &FuzzProbe::entities)
        .Field("record", &FuzzProbe::record)
        .Field("records", &FuzzProbe::records)
        .Field("clicked", &FuzzProbe::clicked)
        .Field("changed", &FuzzProbe::changed)
        .Method("Poke", &FuzzProbe::Poke)
        .Method("SetCount", &FuzzProbe::SetCount)
        .Property<int>(
            "checkedCount", [](const FuzzProbe& p) { return p.count; },
            [](FuzzProbe& p, int v) {
              // Thrown before the assignment, so a refused value leaves count as it was: -1
              // throws, 0 is stored.
              if (v < 0) throw host::ArgumentOutOfRangeError("checkedCount must not be negative", "checkedCount");
              p.count = v;
            });
    r.Type<FuzzAsset>("Fuzz.Asset")
        .Base<host::DataAsset>()
        .Field("value", &FuzzAsset::value)
        .Field("records", &FuzzAsset::records)
        .Field("other", &FuzzAsset::other);
  });
}

}  // namespace drakeward::fuzz
