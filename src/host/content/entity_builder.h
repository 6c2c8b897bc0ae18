#pragma once
// EntityBuilder: turns the JSON of entities into entities, in two passes: first every entity and
// component is made and its "id" recorded, then every field is read (so references may point
// anywhere in the file). Every problem is recorded with its place; the caller throws them together.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/content/field_codec.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace host {

class ContentStore;

class EntityBuilder final : public LoadContext {
 public:
  EntityBuilder(ContentStore& store, std::string fileName);

  // Builds one entity tree; returns its root (owned by `entities()`), or null after errors.
  Entity* Build(const Json& entity);
  // Reads all recorded fields; call once after every Build of the file.
  void ResolveFields();

  std::vector<std::unique_ptr<Entity>>& entities() { return m_Entities; }
  const std::vector<std::string>& errors() const { return m_Errors; }
  // Throws a ContentError with every error, if any.
  void ThrowIfErrors() const;

  Object* ResolveReference(const Json& reference) override;
  std::string ResolveSceneName(const Json& reference) override;

 private:
  struct PendingFields {
    Object* object;
    const TypeInfo* type;
    const Json* json;
    std::string place;  // "/Root/Child/components[2]"
  };
  Entity* BuildEntity(const Json& json, Transform* parent, const std::string& parentPath, std::size_t index);
  void AddError(const std::string& place, const std::string& message);
  void RecordId(const Json& json, Object& object, const std::string& place);

  ContentStore& m_Store;
  std::string m_FileName;
  std::vector<std::unique_ptr<Entity>> m_Entities;
  std::unordered_map<std::string, Object*> m_Ids;
  std::vector<PendingFields> m_Pending;
  std::vector<std::string> m_Errors;
};

// Reads the fields of an object from a JSON object (all keys but those in `skip`); records errors.
void ReadObjectFields(const TypeInfo& type, void* self, const Json& json, LoadContext& context,
                      const std::vector<std::string_view>& skip,
                      const std::function<void(const std::string& field, const std::string& message)>& onError);

}  // namespace host
