/*
 * Finds content files under one root folder and turns them into shared assets, shared templates
 * and fresh scene entities. A load tries its cache, then resolves the path, reads the JSON, and
 * has an EntityBuilder read the fields, which can call back into the store for further files. An
 * asset or template load that misses the cache holds an OpenLoad while it runs, and m_Loaded logs
 * what the open loads have cached so that a failure can undo it. Scenes open no load, so assets
 * and templates that a failed scene brought in stay cached.
 */
#include "host/content/content_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "host/content/entity_builder.h"
#include "host/content/json_excerpt.h"
#include "host/content/json_file_reader.h"
#include "host/core/engine.h"
#include "host/core/errors.h"

#ifndef DRAKEWARD_DEFAULT_CONTENT_DIR
#define DRAKEWARD_DEFAULT_CONTENT_DIR "data"
#endif

namespace host {
namespace {

std::filesystem::path& RootOverride() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

std::filesystem::path Content::root() {
  // The folder set with SetRoot wins, then a non-empty environment variable, then the built-in
  // default. This runs afresh on each call, so a later SetRoot changes where new files are found
  // but not what the store has cached.
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("DRAKEWARD_CONTENT_DIR"); env && *env) return env;
  return DRAKEWARD_DEFAULT_CONTENT_DIR;
}

void Content::SetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::filesystem::path Content::Resolve(std::string_view contentPath) {
  const std::filesystem::path relative(contentPath);
  if (contentPath.empty() || relative.is_absolute())
    throw ContentError(fmt::format("content path \"{}\" must be relative to the content folder", ExcerptText(contentPath)));
  // Whole path parts are compared: "a..b.json" passes, while "assets/../assets/x.json" is refused
  // although it would end up inside the root.
  for (const auto& part : relative)
    if (part == "..")
      throw ContentError(fmt::format("content path \"{}\" may not leave the content folder", ExcerptText(contentPath)));
  return root() / relative;
}

std::filesystem::path Content::ScenePath(std::string_view sceneName) {
  return root() / "scenes" / (std::string(sceneName) + ".json");
}

bool Content::SceneExists(std::string_view sceneName) {
  // Here ".." is refused anywhere in the name, even in "a..b", and a name with a slash counts as
  // no scene.
  if (sceneName.empty() || sceneName.find('/') != std::string_view::npos || sceneName.find("..") != std::string_view::npos)
    return false;
  std::error_code error;
  return std::filesystem::is_regular_file(ScenePath(sceneName), error);
}

Json Content::ReadJson(const std::filesystem::path& file, std::string_view displayName, ContentKind kind) {
  return ReadContentJson(file, displayName, kind);
}

ContentStore& ContentStore::Current() {
  Engine* engine = Engine::Current();
  if (!engine) throw InvalidOperationError("no engine is running");
  return engine->GetOrAddSystem<ContentStore>();
}

ContentError ContentStore::ContentErrorFor(std::string_view path, const std::string& message) {
  return ContentError(fmt::format("{}: {}", path, message));
}

// Loads nest (a template's fields load the templates and assets they name): each open load is
// counted, and everything a failed load cached on the way is taken back with it.
class ContentStore::OpenLoad {
 public:
  // The limit is tested before the count goes up: a constructor that throws gets no destructor
  // call, so an earlier increment would not be taken back. With 32 loads open, the next one is
  // refused.
  OpenLoad(ContentStore& store, const std::string& display) : m_Store(store), m_Mark(store.m_Loaded.size()) {
    if (store.m_OpenLoads >= k_MaxNestedLoads)
      throw ContentError(fmt::format("{}: templates and assets load each other more than {} files deep (the limit)",
                                     display, k_MaxNestedLoads));
    ++store.m_OpenLoads;
  }
  // Example: an outermost template A loads asset B, then fails on a field of its own. B's log
  // entry is still there and A's mark is 0, so B is erased too. The log is cleared only when the
  // outermost load succeeds; clearing it earlier would leave an outer failure nothing to undo.
  ~OpenLoad() {
    --m_Store.m_OpenLoads;
    if (!m_Done) m_Store.ForgetLoadedSince(m_Mark);
    else if (m_Store.m_OpenLoads == 0) m_Store.m_Loaded.clear();
  }
  void Done() { m_Done = true; }

 private:
  ContentStore& m_Store;
  std::size_t m_Mark;
  bool m_Done = false;
};

// Undoing everything past the mark matters for asset cycles: if A fails after B, which points back
// to A, was cached, B must go as well or it would point to a destroyed asset. The key refers into
// the log entry, so the entry is popped last.
void ContentStore::ForgetLoadedSince(std::size_t mark) {
  while (m_Loaded.size() > mark) {
    const auto& [isTemplate, key] = m_Loaded.back();
    if (isTemplate) m_Templates.erase(key);
    else m_Assets.erase(key);
    m_Loaded.pop_back();
  }
}

DataAsset& ContentStore::LoadAsset(std::string_view path) {
  const std::string key(path);
  // A hit opens no load. In a cycle it can return an asset whose fields are still being read, so
  // OnLoaded cannot count on the assets it refers to being complete.
  if (auto it = m_Assets.find(key); it != m_Assets.end()) return *it->second;

  const std::filesystem::path file = Content::Resolve(path);
  const std::string display = "data/" + key;
  OpenLoad load(*this, display);
  const Json json = Content::ReadJson(file, display, ContentKind::Asset);
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    throw ContentError(fmt::format("{}: an asset file needs a \"type\"", display));
  const std::string typeName = json["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Global().Find(typeName);
  if (!type) throw ContentError(fmt::format("{}: unknown type \"{}\"", display, ExcerptText(typeName)));
  if (type->kind != TypeKind::Asset || !type->createObject)
    throw ContentError(fmt::format("{}: \"{}\" is not a data asset type", display, typeName));

  std::unique_ptr<Object> made = type->createObject();
  std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
  asset->set_name(file.stem().string());
  asset->m_AssetPath = key;
  DataAsset& result = *asset;
  // Cached before its fields are read, so assets may refer to each other in a cycle.
  m_Assets.emplace(key, std::move(asset));
  m_Loaded.emplace_back(false, key);

  // Serves only as the context for reading references. It builds no entities, so its id table is
  // empty and a {"ref": id} in an asset file is an error.
  EntityBuilder context(*this, display);
  std::vector<std::string> errors;
  std::size_t unreported = 0;
  ReadObjectFields(*type, type->fromObject(&result), json, context, {"type"},
                   [&](const std::string& field, const std::string& message) {
                     if (errors.size() < EntityBuilder::k_MaxReportedErrors)
                       errors.push_back(fmt::format("{}: field \"{}\": {}", display, field, message));
                     else ++unreported;
                   });
  if (!errors.empty()) {
    std::string all;
    for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
    if (unreported > 0) all += fmt::format("\n{}: and {} more problems", display, unreported);
    throw ContentError(all);
  }
  // An asset that rejects its own data (duplicate keys, say) must not stay cached half-made.
  try {
    result.OnLoaded();
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    // Other exceptions become a ContentError with the file's name, the type that ResolveReference
    // catches to report the failure at the referring field.
    throw ContentError(fmt::format("{}: {}", display, error.what()));
  }
  // The cached asset stays only from here on: a throw above leaves Done uncalled, and OpenLoad
  // removes the asset again.
  load.Done();
  return result;
}

Entity& ContentStore::LoadTemplate(std::string_view path) {
  const std::string key(path);
  if (auto it = m_Templates.find(key); it != m_Templates.end()) return *it->second.root;
  const std::string display = "data/" + key;
  // A template is cached only once complete, so unlike an asset it cannot be referred to while it
  // loads. A loop that runs through an asset is caught too, as the key stays in m_Loading
  // meanwhile.
  if (std::find(m_Loading.begin(), m_Loading.end(), key) != m_Loading.end())
    throw ContentError(fmt::format("{}: the template refers to itself through other templates", display));

  const std::filesystem::path file = Content::Resolve(path);
  OpenLoad load(*this, display);
  // Declared before the builder so that it outlives it: the builder keeps pointers into this JSON
  // until ResolveFields has run.
  const Json json = Content::ReadJson(file, display, ContentKind::Template);
  m_Loading.push_back(key);
  struct LoadingMark {
    std::vector<std::string>& loading;
    ~LoadingMark() { loading.pop_back(); }  // cleared on errors too, or every later use would be a "cycle"
  } mark{m_Loading};
  EntityBuilder builder(*this, display, ContentKind::Template);
  Entity* root = builder.Build(json);
  builder.ResolveFields();
  builder.ThrowIfErrors();
  if (!root) throw ContentError(fmt::format("{}: a template file holds one entity object", display));

  LoadedTemplate loaded;
  // This moves the owning pointers, not the entities themselves, so root stays valid.
  loaded.entities = std::move(builder.entities());
  loaded.root = root;
  Entity& result = *m_Templates.emplace(key, std::move(loaded)).first->second.root;
  m_Loaded.emplace_back(true, key);
  load.Done();
  return result;
}

StagedEntities ContentStore::StageEntities(const Json& entities, std::string_view displayName) {
  EntityBuilder builder(*this, std::string(displayName), ContentKind::Scene);
  StagedEntities staged;
  if (!entities.is_array()) throw ContentError(fmt::format("{}: \"entities\" must be a list", displayName));
  for (const Json& entity : entities)
    if (Entity* root = builder.Build(entity)) staged.roots.push_back(root);
  builder.ResolveFields();
  // Throws before the entities are handed over, so on errors they are destroyed with the builder.
  builder.ThrowIfErrors();
  staged.entities = std::move(builder.entities());
  return staged;
}

StagedEntities ContentStore::StageScene(std::string_view sceneName) {
  const std::string display = fmt::format("data/scenes/{}.json", sceneName);
  if (!Content::SceneExists(sceneName)) throw ContentError(fmt::format("{}: no such scene", display));
  const Json json = Content::ReadJson(Content::ScenePath(sceneName), display, ContentKind::Scene);
  if (!json.is_object() || !json.contains("entities"))
    throw ContentError(fmt::format("{}: a scene file is an object with an \"entities\" list", display));
  for (const auto& [key, value] : json.items())
    if (key != "entities" && key != "name" && key != "description")
      throw ContentError(fmt::format("{}: unknown scene key \"{}\"", display, ExcerptText(key)));
  return StageEntities(json["entities"], display);
}

std::vector<std::string> ContentStore::CheckAll() {
  std::vector<std::string> problems;
  const auto collect = [&](const std::function<void()>& load) {
    try {
      load();
    } catch (const std::exception& error) {
      // One ContentError can hold many messages joined by newlines; splitting them gives one entry
      // per problem.
      std::stringstream lines(error.what());
      for (std::string line; std::getline(lines, line);) problems.push_back(line);
    }
  };
  const std::filesystem::path base = Content::root();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(base, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // generic_string uses forward slashes on every platform, so the prefixes below match and the
    // cache keys have the form of the paths written in data.
    const std::string relative = std::filesystem::relative(file, base).generic_string();
    if (relative.rfind("assets/", 0) == 0) collect([&] { LoadAsset(relative); });
    else if (relative.rfind("templates/", 0) == 0) collect([&] { LoadTemplate(relative); });
    else if (relative.rfind("scenes/", 0) == 0) collect([&] { StageScene(file.stem().string()); });
  }
  return problems;
}

}  // namespace host
