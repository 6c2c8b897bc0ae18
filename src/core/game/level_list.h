#pragma once
// Core::Game::LevelList: a read-only data asset of levels, by position (display order) and by id.
//
// The id dictionary is rebuilt every time the asset has been loaded; two levels with the same id
// make the load fail with a ContentError naming both positions. Every mutating operation throws
// InvalidOperationError("Level List is read only"): the catalogue is game data, not state.
// Levels are held by value; pointers and references to them stay valid for the asset's lifetime.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/game/level_item.h"
#include "host/content/data_asset.h"

namespace host {
class TypeRegistry;
}

namespace Core::Game {

class LevelList : public host::DataAsset {
 public:
  static constexpr const char* k_ReadOnlyMessage = "Level List is read only";

  // Positions
  int Count() const { return static_cast<int>(levels.size()); }
  bool IsReadOnly() const { return true; }
  // Throws ArgumentOutOfRangeError outside [0, Count()).
  const LevelItem& operator[](int index) const;
  auto begin() const { return levels.cbegin(); }
  auto end() const { return levels.cend(); }
  // Position of this very item (by identity, not by value); -1 for null or an item of another list.
  int IndexOf(const LevelItem* item) const;
  bool Contains(const LevelItem* item) const { return IndexOf(item) >= 0; }

  // Ids
  // Throws ArgumentError naming the list and the id when no level has it.
  const LevelItem& operator[](std::string_view key) const;
  bool ContainsKey(std::string_view key) const;
  bool TryGetValue(std::string_view key, const LevelItem*& value) const;
  // The ids in display order.
  std::vector<std::string> Keys() const;

  // The first level whose scene is exactly `scene`, or null. Levels without a scene never match.
  const LevelItem* GetLevelByScene(std::string_view scene) const;

  // The read-only list refuses every change.
  [[noreturn]] void Add(const LevelItem& item);
  [[noreturn]] void Add(std::string_view key, const LevelItem& item);
  [[noreturn]] void Insert(int index, const LevelItem& item);
  [[noreturn]] void Set(int index, const LevelItem& item);
  [[noreturn]] void Set(std::string_view key, const LevelItem& item);
  [[noreturn]] void Remove(const LevelItem* item);
  [[noreturn]] void Remove(std::string_view key);
  [[noreturn]] void RemoveAt(int index);
  [[noreturn]] void Clear();

  // Rebuilds the id dictionary (called by the asset store after the fields are read).
  void OnLoaded() override;

  // A list made in code (tools and tests), with its dictionary built as after a load. Throws
  // ContentError on duplicate ids, like a load.
  static std::unique_ptr<LevelList> FromLevels(std::vector<LevelItem> levels, std::string name = "LevelList");

  static void Register(host::TypeRegistry& registry);

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  std::vector<LevelItem> levels;  // configured, in display order
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_LevelDictionary;  // id → position
};

}  // namespace Core::Game
