/*
 * Makes entities and components from JSON and fills their fields through the type registry. Build
 * walks an entity tree, creates the objects, fills m_Ids and queues each component in m_Pending;
 * ResolveFields then reads the queued fields, with the builder itself as the context that resolves
 * references and scene names. Those references can lead into ContentStore, which loads other files
 * with builders of their own. Problems are gathered rather than thrown at once, so callers run
 * every Build, then ResolveFields, then ThrowIfErrors, and only then take entities().
 */
#include "host/content/entity_builder.h"

#include <fmt/format.h>

#include "host/content/content_store.h"
#include "host/content/json_excerpt.h"
#include "host/core/behaviour.h"
#include "host/core/errors.h"
#include "host/core/layers.h"

namespace host {
namespace {

// A key that BuildEntity learns to read must be added here as well, or it is also reported as
// unknown.
const std::vector<std::string_view> k_EntityKeys = {"name", "id", "tag", "layer", "active", "transform",
                                                    "components", "children"};
const std::vector<std::string_view> k_ComponentKeys = {"type", "id", "enabled"};

bool IsOneOf(std::string_view key, const std::vector<std::string_view>& keys) {
  for (std::string_view k : keys)
    if (k == key) return true;
  return false;
}

}  // namespace

// One bad field does not stop the others: the failure goes to onError and the loop moves on.
// Fields that the JSON does not name are not touched.
void ReadObjectFields(const TypeInfo& type, void* self, const Json& json, LoadContext& context,
                      const std::vector<std::string_view>& skip,
                      const std::function<void(const std::string&, const std::string&)>& onError) {
  for (const auto& [key, value] : json.items()) {
    if (IsOneOf(key, skip)) continue;
    void* fieldSelf = self;
    const FieldInfo* field = type.FindField(key, fieldSelf);
    if (!field) {
      onError(ExcerptText(key), fmt::format("unknown field of {}", type.name));
      continue;
    }
    try {
      field->read(fieldSelf, value, context);
    } catch (const FieldError& error) {
      // path() is the place inside the value: for key "stats" and path ".power" the report names
      // "stats.power".
      onError(key + error.path(), error.message());
    } catch (const std::exception& error) {  // a setter's own check, a nested file's ContentError...
      onError(key, error.what());
    }
  }
}

EntityBuilder::EntityBuilder(ContentStore& store, std::string fileName, ContentKind kind)
    : m_Store(store), m_FileName(std::move(fileName)), m_Limits(ContentLimits::For(kind)) {}

void EntityBuilder::AddError(const std::string& place, const std::string& message) {
  // At 50 entries the list stops growing and only the count goes on, so 53 problems give 50
  // messages and a last line with "and 3 more problems".
  if (m_Errors.size() >= k_MaxReportedErrors) {
    ++m_UnreportedErrors;
    return;
  }
  m_Errors.push_back(fmt::format("{}: {}: {}", m_FileName, place, message));
}

void EntityBuilder::ThrowIfErrors() const {
  if (m_Errors.empty()) return;
  std::string all;
  for (const std::string& error : m_Errors) all += (all.empty() ? "" : "\n") + error;
  if (m_UnreportedErrors > 0) all += fmt::format("\n{}: and {} more problems", m_FileName, m_UnreportedErrors);
  throw ContentError(all);
}

Entity* EntityBuilder::Build(const Json& entity) { return BuildEntity(entity, nullptr, "", 1); }

void EntityBuilder::RecordId(const Json& json, Object& object, const std::string& place) {
  auto it = json.find("id");
  if (it == json.end()) return;
  if (!it->is_string()) {
    AddError(place, "\"id\" must be a string, found " + DescribeJson(*it));
    return;
  }
  const std::string& id = it->get_ref<const std::string&>();
  // Entities and components share one id table per builder. For a duplicate id, emplace keeps the
  // first object, so references still resolve while the recorded error makes the load fail.
  if (!m_Ids.emplace(id, &object).second) AddError(place, fmt::format("duplicate id {}", Excerpt(*it)));
}

Entity* EntityBuilder::BuildEntity(const Json& json, Transform* parent, const std::string& parentPath, int depth) {
  // Once the entity limit is hit, further calls return at once, so the limit is reported once and
  // not for each entity left.
  if (m_TooMany) return nullptr;
  if (!json.is_object()) {
    AddError(parentPath.empty() ? "/" : parentPath, "expected an entity object, found " + DescribeJson(json));
    return nullptr;
  }
  // With a limit of 32, the root is level 1, level 32 is still built, and an entity on level 33 is
  // refused together with its children.
  if (depth > m_Limits.maxEntityDepth) {
    AddError(parentPath, fmt::format("entities nest deeper than the limit of {}", m_Limits.maxEntityDepth));
    return nullptr;
  }
  if (m_Entities.size() >= m_Limits.maxEntities) {
    AddError(parentPath.empty() ? "/" : parentPath,
             fmt::format("the file holds more entities than the limit of {}", m_Limits.maxEntities));
    m_TooMany = true;
    return nullptr;
  }
  std::string name = "Entity";
  if (auto it = json.find("name"); it != json.end()) {
    if (it->is_string()) name = it->get<std::string>();
    else AddError(parentPath + "/?", "\"name\" must be a string");
  }
  // Siblings with the same name get the same path, and an unnamed entity appears as "Entity".
  // Paths serve the messages only; references go by id.
  const std::string path = parentPath + "/" + ExcerptText(name);

  m_Entities.push_back(std::make_unique<Entity>(name));
  // This reference survives the recursion below: when m_Entities grows, only the unique_ptrs move.
  // Parents stand before their children in the list.
  Entity& entity = *m_Entities.back();
  if (parent) entity.transform().SetParent(parent, false);
  RecordId(json, entity, path);

  for (const auto& [key, value] : json.items())
    if (!IsOneOf(key, k_EntityKeys)) AddError(path, fmt::format("unknown entity key \"{}\"", ExcerptText(key)));

  if (auto it = json.find("tag"); it != json.end()) {
    if (it->is_string()) entity.set_tag(it->get<std::string>());
    else AddError(path, "\"tag\" must be a string");
  }
  if (auto it = json.find("layer"); it != json.end()) {
    // -1 stands for no layer. The range is tested on the 64-bit value before the cast, since a
    // number such as 4294967297 could otherwise shrink to 1. A float such as 2.0 is refused.
    int layer = -1;
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() < Layers::k_Count)
      layer = static_cast<int>(it->get<std::int64_t>());
    else if (it->is_string()) layer = Layers::NameToLayer(it->get<std::string>());
    if (layer < 0 || layer >= Layers::k_Count) AddError(path, fmt::format("\"layer\": no layer {}", Excerpt(*it)));
    else entity.set_layer(layer);
  }
  if (auto it = json.find("active"); it != json.end()) {
    if (it->is_boolean()) entity.SetActive(it->get<bool>());
    else AddError(path, "\"active\" must be true or false");
  }
  if (auto it = json.find("transform"); it != json.end()) {
    if (!it->is_object()) {
      AddError(path, "\"transform\" must be an object");
    } else {
      for (const auto& [key, value] : it->items()) {
        // Values are read into a local and set only after success, and the try sits inside the
        // loop, so a bad position still lets rotation and scale be read.
        try {
          if (key == "position") {
            glm::vec3 v;
            FieldCodec<glm::vec3>::Read(value, v, *this);
            entity.transform().set_localPosition(v);
          } else if (key == "rotation") {
            glm::quat q;
            FieldCodec<glm::quat>::Read(value, q, *this);
            entity.transform().set_localRotation(q);
          } else if (key == "scale") {
            glm::vec3 v;
            FieldCodec<glm::vec3>::Read(value, v, *this);
            entity.transform().set_localScale(v);
          } else {
            AddError(path + "/transform", fmt::format("unknown key \"{}\" (position, rotation, scale)", ExcerptText(key)));
          }
        } catch (const FieldError& error) {
          AddError(path + "/transform", fmt::format("field \"{}\": {}", key, error.message()));
        }
      }
    }
  }

  if (auto it = json.find("components"); it != json.end()) {
    if (!it->is_array()) AddError(path, "\"components\" must be a list");
    else AddComponents(*it, entity, path);
  }

  if (auto it = json.find("children"); it != json.end()) {
    if (!it->is_array()) AddError(path, "\"children\" must be a list");
    else
      for (const Json& child : *it) BuildEntity(child, &entity.transform(), path, depth + 1);
  }
  return &entity;
}

void EntityBuilder::AddComponents(const Json& components, Entity& entity, const std::string& path) {
  const TypeInfo* transformType = TypeRegistry::Global().Find<Transform>();
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Json& component = components[i];
    const std::string place = fmt::format("{}/components[{}]", path, i);
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
      AddError(place, "a component needs a \"type\" name");
      continue;
    }
    const std::string& typeName = component["type"].get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) {
      AddError(place, fmt::format("unknown type \"{}\"", ExcerptText(typeName)));
      continue;
    }
    // The entity already has its Transform, which BuildEntity uses before any component is added,
    // so another one is refused, derived types included.
    if (transformType && type->IsA(*transformType)) {
      AddError(place, "an entity has exactly one Transform: set it with the entity's \"transform\" key");
      continue;
    }
    if (type->kind != TypeKind::Component || !type->createObject) {
      AddError(place, fmt::format("\"{}\" is not a component type that data can create", typeName));
      continue;
    }
    // A component that cannot be made or attached is skipped before its id is recorded, so
    // references to that id are reported as well.
    Component* added = nullptr;
    try {
      std::unique_ptr<Object> made = type->createObject();
      auto* typed = dynamic_cast<Component*>(made.get());
      made.release();
      added = &entity.AddComponent(std::unique_ptr<Component>(typed));
    } catch (const std::exception& error) {
      AddError(place, error.what());
      continue;
    }
    RecordId(component, *added, place);
    if (auto enabled = component.find("enabled"); enabled != component.end()) {
      // The cast gives null for a component that is no Behaviour; "enabled" on such a component is
      // an error even when it is a boolean.
      auto* behaviour = dynamic_cast<Behaviour*>(added);
      if (!enabled->is_boolean() || !behaviour) AddError(place, "\"enabled\" must be true or false, on a behaviour");
      else behaviour->set_enabled(enabled->get<bool>());
    }
    // Only a pointer to the JSON is kept, so the document passed to Build must live until
    // ResolveFields has run.
    m_Pending.push_back({added, type, &component, place});
  }
}

void EntityBuilder::ResolveFields() {
  for (const PendingFields& pending : m_Pending) {
    void* self = pending.type->fromObject(pending.object);
    // The skipped keys were already handled by AddComponents, so a registered field with one of
    // those names cannot be set from here.
    ReadObjectFields(*pending.type, self, *pending.json, *this, k_ComponentKeys,
                     [&](const std::string& field, const std::string& message) {
                       AddError(pending.place, fmt::format("field \"{}\": {}", field, message));
                     });
  }
  m_Pending.clear();
}

// Null is a valid reference to nothing. With several keys present, "ref" wins over "asset" and
// "asset" over "template", and the rest are ignored. The object returned belongs to this builder
// or to the store, not to the caller.
Object* EntityBuilder::ResolveReference(const Json& reference) {
  if (reference.is_null()) return nullptr;
  if (!reference.is_object() || reference.empty())
    ThrowExpected("a reference ({\"ref\": id}, {\"asset\": path} or {\"template\": path})", reference);
  if (auto it = reference.find("ref"); it != reference.end()) {
    if (!it->is_string()) ThrowExpected("an id string", *it);
    auto found = m_Ids.find(it->get<std::string>());
    if (found == m_Ids.end())
      throw FieldError(fmt::format("no entity or component has the id {} in this file", Excerpt(*it)));
    return found->second;
  }
  try {
    if (auto it = reference.find("asset"); it != reference.end()) {
      if (!it->is_string()) ThrowExpected("an asset path", *it);
      return &m_Store.LoadAsset(it->get<std::string>());
    }
    if (auto it = reference.find("template"); it != reference.end()) {
      if (!it->is_string()) ThrowExpected("a template path", *it);
      Entity& root = m_Store.LoadTemplate(it->get<std::string>());
      auto component = reference.find("component");
      if (component == reference.end()) return &root;
      if (!component->is_string()) ThrowExpected("a component type name", *component);
      const TypeInfo* wanted = TypeRegistry::Global().Find(component->get<std::string>());
      if (!wanted) throw FieldError(fmt::format("unknown type {}", Excerpt(*component)));
      // Only the root's own components are searched, in order, and derived types count: the first
      // match wins.
      for (const auto& owned : root.components()) {
        const TypeInfo* type = TypeRegistry::Global().TypeOf(*owned);
        if (type && type->IsA(*wanted)) return owned.get();
      }
      throw FieldError(fmt::format("template {} has no {} on its root", Excerpt(*it), wanted->name));
    }
  } catch (const ContentError& error) {
    // A nested file's error becomes a FieldError, so it is reported at the field that refers to
    // the file, with the nested message kept whole.
    throw FieldError(error.what());
  }
  throw FieldError("a reference needs \"ref\", \"asset\" or \"template\", found " + Excerpt(reference));
}

std::string EntityBuilder::ResolveSceneName(const Json& reference) {
  // Both "Cave" and {"scene": "Cave"} are accepted. The scene is only checked for existence, not
  // loaded, so scenes can name each other in a loop.
  const Json* name = &reference;
  if (reference.is_object()) {
    auto it = reference.find("scene");
    if (it == reference.end()) ThrowExpected("{\"scene\": name}", reference);
    name = &*it;
  }
  if (!name->is_string()) ThrowExpected("a scene name", *name);
  const std::string sceneName = name->get<std::string>();
  if (!Content::SceneExists(sceneName))
    throw FieldError(fmt::format("no scene named \"{}\" (looked for {})", ExcerptText(sceneName),
                                 ExcerptText(Content::ScenePath(sceneName).string(), 200)));
  return sceneName;
}

}  // namespace host
