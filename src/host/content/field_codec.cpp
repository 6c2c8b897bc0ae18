/*
 * Converts between JSON and the values behind fields: numbers, vectors, rotations, colours, enums
 * and registered records. Readers check the kind and range of what they find and throw a
 * FieldError that says what is wrong with it. Enums and records take their value and field names
 * from the TypeRegistry. A record reader calls each field's own reader, so nested records recurse
 * and the path of a failure grows on the way out.
 */
#include "host/content/field_codec.h"

#include <fmt/format.h>

#include <cmath>

#include "host/content/json_excerpt.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/transform.h"

namespace host {

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: return Excerpt(value);
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value.dump();
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "a value";
  }
}

void ThrowExpected(const char* expected, const Json& found) {
  throw FieldError(fmt::format("expected {}, found {}", expected, DescribeJson(found)));
}

long double ReadWholeNumber(const Json& j, long double min, long double max) {
  long double value = 0;
  // The unsigned test comes first because is_number_integer is true for unsigned numbers too, and
  // one above the int64 range would turn negative. A float passes when it is whole: 3.0 is read as
  // 3 and 3.5 is refused. Infinity needs its own test, as trunc leaves it equal to itself.
  if (j.is_number_unsigned()) value = static_cast<long double>(j.get<std::uint64_t>());
  else if (j.is_number_integer()) value = static_cast<long double>(j.get<std::int64_t>());
  else if (j.is_number_float() && std::isfinite(j.get<double>()) && std::trunc(j.get<double>()) == j.get<double>())
    value = static_cast<long double>(j.get<double>());
  else ThrowExpected("a whole number", j);
  // long double holds every 64-bit integer exactly, so the bounds compare without rounding.
  if (value < min || value > max)
    throw FieldError(fmt::format("expected a whole number from {} to {}, found {}", static_cast<long long>(min),
                                 static_cast<unsigned long long>(max), DescribeJson(j)));
  return value;
}

float ReadFloat(const Json& j) {
  if (!j.is_number()) ThrowExpected("a number", j);
  const double value = j.get<double>();
  // The negated <= also refuses NaN, for which the comparison is false. 1e39 is a valid double but
  // beyond the range of a float, so it is refused.
  if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
    throw FieldError(fmt::format("expected a number within the range of a float, found {}", DescribeJson(j)));
  return static_cast<float>(value);
}

void CheckListLength(const Json& j) {
  if (j.size() > k_MaxListLength)
    throw FieldError(fmt::format("a list of {} items, more than the limit of {}", j.size(), k_MaxListLength));
}

void CheckAtMost(const Json& j, AtMost limit) {
  // This is an upper bound only, and the limit itself passes. Elements one level down are checked,
  // deeper ones are not, and values other than numbers are ignored.
  const auto check = [&](const Json& number) {
    if (number.is_number() && number.get<double>() > limit.value)
      throw FieldError(fmt::format("{} is more than the limit of {}", number.dump(), limit.value));
  };
  check(j);
  if (j.is_array() || j.is_object())
    for (const Json& element : j) check(element);
}

// A null object also ends in nullptr, as dynamic_cast turns null into null. Otherwise the first
// component that isWanted accepts is returned.
Object* ComponentOfEntity(Object* object, const std::function<bool(Object*)>& isWanted) {
  auto* entity = dynamic_cast<Entity*>(object);
  if (!entity) return nullptr;
  for (const auto& component : entity->components())
    if (isWanted(component.get())) return component.get();
  return nullptr;
}

// count may be at most 4, the number of names. out is written while numbers are read, so a failure
// at the third element leaves the first two changed.
void ReadFloats(const Json& j, float* out, int count, const char* what) {
  static const char* names[] = {"x", "y", "z", "w"};
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != count) throw FieldError(fmt::format("expected a {} of {} numbers, found a list of {}", what, count, j.size()));
    for (int i = 0; i < count; ++i) {
      out[i] = ReadFloat(j[static_cast<std::size_t>(i)]);
    }
    return;
  }
  if (j.is_object()) {
    // Keys left out keep the value already in out, so the caller sets the defaults.
    for (int i = 0; i < count; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) continue;
      out[i] = ReadFloat(*it);
    }
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (int i = 0; i < count; ++i) known = known || key == names[i];
      if (!known) throw FieldError(fmt::format("unknown component \"{}\" of a {}", ExcerptText(key), what));
    }
    return;
  }
  ThrowExpected(fmt::format("a {} ([x, y...])", what).c_str(), j);
}

Json WriteFloats(const float* values, int count) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) out.push_back(values[i]);
  return out;
}

void FieldCodec<glm::quat>::Read(const Json& j, glm::quat& v, LoadContext&) {
  if (j.is_array() && j.size() == 4) {
    float q[4];
    ReadFloats(j, q, 4, "quaternion");
    // The list is x, y, z, w, while glm's constructor takes w first; [0, 0, 0, 1] is no rotation.
    v = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
    return;
  }
  // Starting from zero, {"y": 90} gives the angles (0, 90, 0). Lists of a length other than 4 come
  // here too and must hold 3 numbers.
  glm::vec3 euler(0.0f);
  ReadFloats(j, &euler[0], 3, "rotation in degrees");
  v = QuaternionFromEuler(euler);
}

Json FieldCodec<glm::quat>::Write(const glm::quat& v) {
  const glm::vec3 euler = EulerFromQuaternion(v);
  return WriteFloats(&euler[0], 3);
}

void FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext&) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    unsigned int r = 0, g = 0, b = 0, a = 255;
    // sscanf does not notice text after its last match, hence the length tests: 7 is # and six
    // digits, 9 adds two for alpha. "#ff8000" gives 255, 128 and 0 with alpha left at 255, so
    // roughly (1, 0.5, 0, 1).
    const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                    (text.size() == 9 && std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) throw FieldError(fmt::format("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found {}", Excerpt(j)));
    v = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // With three numbers the alpha stays 1. Nothing here clamps the values, so numbers above 1 are
    // passed on.
    float c[4] = {1, 1, 1, 1};
    ReadFloats(j, c, static_cast<int>(j.size()), "colour");
    v = Color(c[0], c[1], c[2], c[3]);
    return;
  }
  ThrowExpected("a colour ([r, g, b, a] or \"#rrggbb\")", j);
}

Json FieldCodec<Color>::Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

const TypeInfo* FindTypeInfo(const std::type_info& type) { return TypeRegistry::Global().Find(type); }

void ReadEnum(const Json& j, int& value, const std::type_info& type) {
  const TypeInfo* info = FindTypeInfo(type);
  // A number is taken without comparing it to the registered values, and it works for unregistered
  // types too. 2.0 counts as a float and is refused.
  if (j.is_number_integer()) {
    value = static_cast<int>(ReadWholeNumber(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return;
  }
  if (!j.is_string()) ThrowExpected("an enum name or number", j);
  const std::string name = j.get<std::string>();
  if (info) {
    for (const auto& [valueName, v] : info->enumValues)
      if (valueName == name) {
        value = v;
        return;
      }
    std::string known;
    for (const auto& [valueName, v] : info->enumValues) known += (known.empty() ? "" : ", ") + valueName;
    throw FieldError(fmt::format("unknown value \"{}\" of {} (one of: {})", ExcerptText(name), info->name, known));
  }
  throw FieldError(fmt::format("enum type {} is not registered; give a number", type.name()));
}

Json WriteEnum(int value, const std::type_info& type) {
  // The first name with this value wins; without one the plain number is written, which ReadEnum
  // accepts as well.
  if (const TypeInfo* info = FindTypeInfo(type))
    for (const auto& [valueName, v] : info->enumValues)
      if (v == value) return valueName;
  return value;
}

std::string DescribeObject(const Object* object) {
  if (!object) return "nothing";
  const TypeInfo* info = TypeRegistry::Global().TypeOf(*object);
  return fmt::format("\"{}\" ({})", ExcerptText(object->name()), info ? info->name : std::string(typeid(*object).name()));
}

Json WriteReference(const Object* object) {
  if (!object) return nullptr;
  return Json{{"object", object->name()}};
}

// Stops at the first problem, unlike ReadObjectFields, which goes on. Fields that the JSON does
// not name are not touched, and those read before a failure stay changed.
void ReadRecord(const Json& j, void* record, const std::type_info& type, LoadContext& context) {
  const TypeInfo* info = FindTypeInfo(type);
  if (!info || info->kind != TypeKind::Record)
    throw FieldError(fmt::format("type {} is not registered as a record", type.name()));
  if (!j.is_object()) ThrowExpected(("a " + info->name + " object").c_str(), j);
  for (const auto& [key, value] : j.items()) {
    void* self = record;
    const FieldInfo* field = info->FindField(key, self);
    if (!field) throw FieldError(fmt::format("unknown field \"{}\" of {}", ExcerptText(key), info->name), "." + ExcerptText(key));
    try {
      field->read(self, value, context);
    } catch (const FieldError& error) {
      // Each level puts its key in front as the error passes: a failure in "power" inside "attack"
      // leaves the outer record as ".attack.power".
      throw error.Prefixed("." + key);
    }
  }
}

Json WriteRecord(const void* record, const std::type_info& type) {
  Json out = Json::object();
  const TypeInfo* info = FindTypeInfo(type);
  // An unregistered type gives an empty object rather than an error.
  if (!info) return out;
  info->ForEachField(record, [&](const FieldInfo& field, const void* self) { out[field.name] = field.write(self); });
  return out;
}

void CopyRecord(const void* source, void* target, const std::type_info& type, CloneContext& context) {
  const TypeInfo* info = FindTypeInfo(type);
  if (!info) return;
  info->ForEachField(target, [&](const FieldInfo& field, void* targetSelf) {
    // Walk the source in step: both are the same type, so the adjusted offsets match.
    const auto offset = static_cast<const char*>(targetSelf) - static_cast<const char*>(target);
    // Example: a field whose holder starts 16 bytes into target is read from 16 bytes into source.
    field.copy(static_cast<const char*>(source) + offset, targetSelf, context);
  });
}

}  // namespace host
