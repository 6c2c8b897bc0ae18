/*
 * Turns the JSON calls of an event into PersistentCall records and back, and runs them. Reading
 * resolves each call at once, so an unknown method throws during loading and not when the event
 * fires. Invoking looks the method up again by name on the current target and uses `resolved` just
 * as a sign that resolving succeeded.
 */
#include "host/content/configured_event.h"
#include "host/content/type_registry.h"

#include <fmt/format.h>

#include <limits>

#include "host/content/json_excerpt.h"

namespace host {
namespace {

Value ReadArgument(const Json& j, LoadContext& context) {
  if (j.is_boolean()) return j.get<bool>();
  // Must come before is_number, which also accepts integers: 3 becomes an int, 3.0 a float.
  if (j.is_number_integer())
    return static_cast<int>(ReadWholeNumber(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (j.is_number()) return ReadFloat(j);
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object()) return Ref<Object>(context.ResolveReference(j));
  // Null is still a constant: the call then passes one empty Value instead of the event's own
  // arguments.
  if (j.is_null()) return Value();
  ThrowExpected("a constant argument (bool, number, string or reference)", j);
}

Json WriteArgument(const Value& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, Ref<Object>>) return WriteReference(v.Get());
        else if constexpr (std::is_same_v<V, std::any>) return nullptr;  // an event's record, never a constant
        else return v;
      },
      value);
}

}  // namespace

void ResolvePersistentCall(PersistentCall& call) {
  Object* target = call.target.Get();
  if (!target) throw FieldError("the call has no target");
  const TypeInfo* type = TypeRegistry::Global().TypeOf(*target);
  if (!type) throw FieldError(fmt::format("the target {} is of a type that is not registered", target->name()));
  std::string methodName = call.method;
  // An optional type prefix ends at the last dot: "Panel.Show" requires the target to be a Panel
  // or derived from it, then looks up "Show" on the target's own type.
  if (const auto dot = methodName.rfind('.'); dot != std::string::npos) {
    const std::string typeName = methodName.substr(0, dot);
    const TypeInfo* named = TypeRegistry::Global().Find(typeName);
    if (!named || !type->IsA(*named))
      throw FieldError(fmt::format("the target {} is not a {}", DescribeObject(target), ExcerptText(typeName)));
    methodName = methodName.substr(dot + 1);
  }
  void* self = type->fromObject(target);
  call.resolved = type->FindMethod(methodName, self);
  if (!call.resolved)
    throw FieldError(fmt::format("{} has no method \"{}\" that events may call", type->name, ExcerptText(methodName)));
  // Keeps the bare name, because InvokePersistentCall searches by it; a prefix from the data is
  // therefore absent when the call is written back.
  call.method = methodName;
}

void InvokePersistentCall(const PersistentCall& call, std::span<const Value> eventArguments) {
  Object* target = call.target.Get();
  if (!target || !call.resolved) return;
  const TypeInfo* type = TypeRegistry::Global().TypeOf(*target);
  void* self = type->fromObject(target);
  // The lookup uses the present target, so a call copied and remapped to another object gets the
  // method and self pointer of that object.
  const MethodInfo* method = type->FindMethod(call.method, self);
  if (!method) return;
  // A constant replaces the event's arguments entirely, as a span of one over the stored value.
  if (call.argument) method->invoke(self, std::span<const Value>(&*call.argument, 1));
  else method->invoke(self, eventArguments);
}

void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, LoadContext& context) {
  if (!j.is_array()) ThrowExpected("a list of calls [{\"target\": ..., \"method\": ...}]", j);
  CheckListLength(j);
  // Filled apart from `calls`, so an error in a later item leaves the caller's list as it was.
  std::vector<PersistentCall> result;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& item = j[i];
    const std::string at = fmt::format("[{}]", i);
    try {
      if (!item.is_object()) ThrowExpected("a call {\"target\": ..., \"method\": ...}", item);
      for (const auto& [key, value] : item.items())
        if (key != "target" && key != "method" && key != "argument")
          throw FieldError(fmt::format("unknown key \"{}\" in a call", ExcerptText(key)));
      if (!item.contains("target") || !item.contains("method") || !item["method"].is_string())
        throw FieldError("a call needs a \"target\" reference and a \"method\" name");
      PersistentCall call;
      call.target = context.ResolveReference(item["target"]);
      call.method = item["method"].get<std::string>();
      if (item.contains("argument")) call.argument = ReadArgument(item["argument"], context);
      ResolvePersistentCall(call);
      result.push_back(std::move(call));
    } catch (const FieldError& error) {
      // Adds the item's index to the error, such as "[1]" for the second call.
      throw error.Prefixed(at);
    }
  }
  calls = std::move(result);
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
  Json out = Json::array();
  for (const PersistentCall& call : calls) {
    Json item{{"target", WriteReference(call.target.Get())}, {"method", call.method}};
    if (call.argument) item["argument"] = WriteArgument(*call.argument);
    out.push_back(item);
  }
  return out;
}

void CopyPersistentCalls(const std::vector<PersistentCall>& source, std::vector<PersistentCall>& target,
                         CloneContext& context) {
  target = source;
  for (PersistentCall& call : target) {
    // When Remap returns null the copy keeps the source's target; the same holds for a reference
    // argument below.
    if (Object* mapped = context.Remap(call.target.Get())) call.target = mapped;
    if (call.argument)
      if (auto* ref = std::get_if<Ref<Object>>(&*call.argument))
        if (Object* mapped = context.Remap(ref->Get())) *ref = mapped;
  }
}

}  // namespace host
