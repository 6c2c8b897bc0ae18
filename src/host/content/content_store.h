#pragma once
// ContentStore: the engine's loaded content. Data assets and templates are loaded once by path
// (relative to the content root, e.g. "assets/alignments/player.json", "templates/enemies/grunt.json")
// and shared; scenes are read fresh on every load. Loading is strict: any problem is a ContentError
// that names the file, the entity path and the field, and nothing half-loaded stays behind.
//
// Paths in data may not leave the content root (no "..", no absolute paths).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/content/content_limits.h"
#include "host/content/data_asset.h"
#include "host/content/field_codec_fwd.h"
#include "host/core/engine_system.h"
#include "host/core/entity.h"
#include "host/core/errors.h"

namespace host {

class Engine;

// Where content lives: DRAKEWARD_CONTENT_DIR, else the folder set with SetRoot, else the build's
// data folder.
class Content {
 public:
  static std::filesystem::path root();
  static void SetRoot(std::filesystem::path root);
  // The file a content path names; throws ContentError for paths that leave the root.
  static std::filesystem::path Resolve(std::string_view contentPath);
  static std::filesystem::path ScenePath(std::string_view sceneName);
  static bool SceneExists(std::string_view sceneName);
  // Reads and parses a JSON file within the limits of its kind (content_limits.h); throws
  // ContentError naming the file, the place and the line on bad JSON or a broken limit.
  static Json ReadJson(const std::filesystem::path& file, std::string_view displayName, ContentKind kind);
};

// Entities built from data but not yet handed to the engine (a scene being loaded).
struct StagedEntities {
  std::vector<std::unique_ptr<Entity>> entities;
  std::vector<Entity*> roots;
};

class ContentStore : public EngineSystem {
 public:
  // The store of the current engine (created on first use).
  static ContentStore& Current();

  DataAsset& LoadAsset(std::string_view path);
  template <typename T>
  T& LoadAsset(std::string_view path) {
    DataAsset& asset = LoadAsset(path);
    if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
    throw ContentErrorFor(path, "is not a " + std::string(typeid(T).name()));
  }
  // The inert root entity of a template (template data: no hooks run on it).
  Entity& LoadTemplate(std::string_view path);
  // Builds a scene's entities from data/scenes/<name>.json without activating them.
  StagedEntities StageScene(std::string_view sceneName);
  // Builds entities from JSON text (tests); `displayName` stands for the file in messages.
  StagedEntities StageEntities(const Json& entities, std::string_view displayName);

  // Loads every scene, template and asset under the root; returns every problem found.
  std::vector<std::string> CheckAll();

  std::size_t assetCount() const { return m_Assets.size(); }

 private:
  static ContentError ContentErrorFor(std::string_view path, const std::string& message);
  class OpenLoad;
  void ForgetLoadedSince(std::size_t mark);

  std::unordered_map<std::string, std::unique_ptr<DataAsset>> m_Assets;
  struct LoadedTemplate {
    std::vector<std::unique_ptr<Entity>> entities;
    Entity* root = nullptr;
  };
  std::unordered_map<std::string, LoadedTemplate> m_Templates;
  std::vector<std::string> m_Loading;  // templates being loaded, to report cycles
  int m_OpenLoads = 0;                 // templates and assets being loaded, inside each other
  // What the open loads have cached so far ((is a template, path), in order): a load that fails
  // takes back everything cached since it began.
  std::vector<std::pair<bool, std::string>> m_Loaded;
};

}  // namespace host
