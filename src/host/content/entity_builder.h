#pragma once
// EntityBuilder: turns the JSON of entities into entities, in two passes: first every entity and
// component is made and its "id" recorded, then every field is read (so references may point
// anywhere in the file). Every problem is recorded with its place; the caller throws them together.
// Entities nest and count up to the file kind's ContentLimits; the first k_MaxReportedErrors
// problems are told in full, the rest are counted.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/content/content_limits.h"
#include "host/content/field_codec.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace host {

class ContentStore;

class EntityBuilder final : public LoadContext {
 public:
  static constexpr std::size_t k_MaxReportedErrors = 50;

  EntityBuilder(ContentStore& store, std::string fileName, ContentKind kind = ContentKind::Asset);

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
  Entity* BuildEntity(const Json& json, Transform* parent, const std::string& parentPath, int depth);
  void AddComponents(const Json& components, Entity& entity, const std::string& path);
  void AddError(const std::string& place, const std::string& message);
  void RecordId(const Json& json, Object& object, const std::string& place);

  ContentStore& m_Store;
  std::string m_FileName;
  const ContentLimits& m_Limits;
  bool m_TooMany = false;  // the entity limit was reached: nothing more is built
  std::size_t m_UnreportedErrors = 0;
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
