/*
 * Finds content files under a root folder and turns them into shared assets, shared templates or
 * freshly staged scenes. Both caches are keyed by the path text as given. An asset enters its
 * cache before its fields are read and is taken out again if they are bad; a template enters only
 * when complete. Entities are built by EntityBuilder, which calls back into this store for the
 * assets and templates that the data refers to. Problems in the data are thrown as ContentError,
 * and CheckAll gathers them into a list instead.
 */
#include "host/content/content_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/content/entity_builder.h"
#include "host/core/engine.h"
#include "host/core/errors.h"

#ifndef DRAKEWARD_DEFAULT_CONTENT_DIR
#define DRAKEWARD_DEFAULT_CONTENT_DIR "data"
#endif

namespace host {
namespace {

// A function-local static is built on first use, so SetRoot works even when called from a static
// initializer elsewhere.
std::filesystem::path& RootOverride() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

// The folder given to SetRoot wins, then a non-empty DRAKEWARD_CONTENT_DIR, then the default
// compiled in. The choice is made anew on each call, so a later SetRoot affects the next file
// looked up.
std::filesystem::path Content::root() {
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("DRAKEWARD_CONTENT_DIR"); env && *env) return env;
  return DRAKEWARD_DEFAULT_CONTENT_DIR;
}

void Content::SetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::filesystem::path Content::Resolve(std::string_view contentPath) {
  const std::filesystem::path relative(contentPath);
  // Joining an absolute path with / would drop the root altogether, so it is refused before the
  // join.
  if (contentPath.empty() || relative.is_absolute())
    throw ContentError(fmt::format("content path \"{}\" must be relative to the content folder", contentPath));
  // Compares whole path parts, so "a..b.json" passes while "assets/../x.json" is refused.
  for (const auto& part : relative)
    if (part == "..") throw ContentError(fmt::format("content path \"{}\" may not leave the content folder", contentPath));
  return root() / relative;
}

std::filesystem::path Content::ScenePath(std::string_view sceneName) {
  return root() / "scenes" / (std::string(sceneName) + ".json");
}

bool Content::SceneExists(std::string_view sceneName) {
  // ScenePath only joins the name to a folder, so this check comes first; a name with a slash or
  // ".." counts as no scene.
  if (sceneName.empty() || sceneName.find('/') != std::string_view::npos || sceneName.find("..") != std::string_view::npos)
    return false;
  std::error_code error;
  // With an error_code, a file system failure gives false instead of an exception.
  return std::filesystem::is_regular_file(ScenePath(sceneName), error);
}

Json Content::ReadJson(const std::filesystem::path& file, std::string_view displayName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(fmt::format("{}: cannot open the file", displayName));
  std::stringstream text;
  text << in.rdbuf();
  try {
    return Json::parse(text.str());
  } catch (const Json::parse_error& error) {
    throw ContentError(fmt::format("{}: not valid JSON: {}", displayName, error.what()));
  }
}

ContentStore& ContentStore::Current() {
  Engine* engine = Engine::Current();
  if (!engine) throw InvalidOperationError("no engine is running");
  return engine->GetOrAddSystem<ContentStore>();
}

ContentError ContentStore::ContentErrorFor(std::string_view path, const std::string& message) {
  return ContentError(fmt::format("{}: {}", path, message));
}

DataAsset& ContentStore::LoadAsset(std::string_view path) {
  const std::string key(path);
  if (auto it = m_Assets.find(key); it != m_Assets.end()) return *it->second;

  const std::filesystem::path file = Content::Resolve(path);
  const std::string display = "data/" + key;
  const Json json = Content::ReadJson(file, display);
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    throw ContentError(fmt::format("{}: an asset file needs a \"type\"", display));
  const std::string typeName = json["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Global().Find(typeName);
  if (!type) throw ContentError(fmt::format("{}: unknown type \"{}\"", display, typeName));
  // The static_cast below relies on this check: an object of any other kind need not be a
  // DataAsset.
  if (type->kind != TypeKind::Asset || !type->createObject)
    throw ContentError(fmt::format("{}: \"{}\" is not a data asset type", display, typeName));

  std::unique_ptr<Object> made = type->createObject();
  std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
  asset->set_name(file.stem().string());
  asset->m_AssetPath = key;
  // Stays valid after the unique_ptr moves into the map and when nested loads grow the map,
  // because the asset itself never moves.
  DataAsset& result = *asset;
  // Cached before its fields are read, so assets may refer to each other in a cycle.
  m_Assets.emplace(key, std::move(asset));

  EntityBuilder context(*this, display);
  std::vector<std::string> errors;
  // Bad fields are gathered rather than thrown one by one, so a single load reports them together.
  // "type" is skipped because it names the class and is not a field.
  ReadObjectFields(*type, type->fromObject(&result), json, context, {"type"},
                   [&](const std::string& field, const std::string& message) {
                     errors.push_back(fmt::format("{}: field \"{}\": {}", display, field, message));
                   });
  if (!errors.empty()) {
    // This destroys the asset, so result must not be used from here on.
    m_Assets.erase(key);
    std::string all;
    for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
    throw ContentError(all);
  }
  // An asset that rejects its own data (duplicate keys, say) must not stay cached half-made.
  try {
    result.OnLoaded();
  } catch (const ContentError&) {
    m_Assets.erase(key);
    throw;
  } catch (const std::exception& error) {
    m_Assets.erase(key);
    // Puts the file name in front and turns the exception into ContentError, the type that
    // ResolveReference catches.
    throw ContentError(fmt::format("{}: {}", display, error.what()));
  }
  return result;
}

Entity& ContentStore::LoadTemplate(std::string_view path) {
  const std::string key(path);
  if (auto it = m_Templates.find(key); it != m_Templates.end()) return *it->second.root;
  const std::string display = "data/" + key;
  // m_Loading holds the chain of templates being built. If a.json refers to b.json and b.json back
  // to a.json, the second request for a.json finds it here and fails instead of recursing without
  // end.
  if (std::find(m_Loading.begin(), m_Loading.end(), key) != m_Loading.end())
    throw ContentError(fmt::format("{}: the template refers to itself through other templates", display));

  const Json json = Content::ReadJson(Content::Resolve(path), display);
  m_Loading.push_back(key);
  EntityBuilder builder(*this, display);
  Entity* root = builder.Build(json);
  builder.ResolveFields();
  m_Loading.pop_back();
  // Comes after the pop, so a template that fails has left the chain and can be requested again.
  builder.ThrowIfErrors();

  LoadedTemplate loaded;
  // Moves the owning pointers and not the entities, so root still points at the right one.
  loaded.entities = std::move(builder.entities());
  loaded.root = root;
  return *m_Templates.emplace(key, std::move(loaded)).first->second.root;
}

StagedEntities ContentStore::StageEntities(const Json& entities, std::string_view displayName) {
  EntityBuilder builder(*this, std::string(displayName));
  StagedEntities staged;
  if (!entities.is_array()) throw ContentError(fmt::format("{}: \"entities\" must be a list", displayName));
  // Build returns null for an entry that is not an object; its error is already recorded and is
  // thrown below.
  for (const Json& entity : entities)
    if (Entity* root = builder.Build(entity)) staged.roots.push_back(root);
  builder.ResolveFields();
  // Throws while the builder still owns the entities, so they are freed with it and the caller
  // gets none.
  builder.ThrowIfErrors();
  staged.entities = std::move(builder.entities());
  return staged;
}

StagedEntities ContentStore::StageScene(std::string_view sceneName) {
  const std::string display = fmt::format("data/scenes/{}.json", sceneName);
  if (!Content::SceneExists(sceneName)) throw ContentError(fmt::format("{}: no such scene", display));
  const Json json = Content::ReadJson(Content::ScenePath(sceneName), display);
  if (!json.is_object() || !json.contains("entities"))
    throw ContentError(fmt::format("{}: a scene file is an object with an \"entities\" list", display));
  // "name" and "description" are accepted but not read here; other keys are refused, so a misspelt
  // key cannot go unnoticed.
  for (const auto& [key, value] : json.items())
    if (key != "entities" && key != "name" && key != "description")
      throw ContentError(fmt::format("{}: unknown scene key \"{}\"", display, key));
  return StageEntities(json["entities"], display);
}

std::vector<std::string> ContentStore::CheckAll() {
  std::vector<std::string> problems;
  const auto collect = [&](const std::function<void()>& load) {
    try {
      load();
    } catch (const std::exception& error) {
      // One exception can carry several problems joined by line breaks, so its text is split back
      // into one entry per line.
      std::stringstream lines(error.what());
      for (std::string line; std::getline(lines, line);) problems.push_back(line);
    }
  };
  const std::filesystem::path base = Content::root();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(base, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting keeps the order of the reported problems the
  // same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string relative = std::filesystem::relative(file, base).generic_string();
    // The top folder picks the loader: "assets/a/b.json" goes to LoadAsset. rfind with position 0
    // only matches at the start, and a .json file outside the three folders is not loaded.
    if (relative.rfind("assets/", 0) == 0) collect([&] { LoadAsset(relative); });
    else if (relative.rfind("templates/", 0) == 0) collect([&] { LoadTemplate(relative); });
    else if (relative.rfind("scenes/", 0) == 0) collect([&] { StageScene(file.stem().string()); });
  }
  return problems;
}

}  // namespace host
