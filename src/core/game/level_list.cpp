/*
 * Answers lookups over one vector of levels: positions are read straight from it, ids go through a
 * dictionary that maps each id to its index. OnLoaded has to run once the vector is filled,
 * because until then id lookups work on an empty or outdated dictionary; FromLevels makes that
 * call itself. The stored indexes stay right because the editing operations throw instead of
 * touching the vector.
 */
#include "core/game/level_list.h"

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/errors.h"

namespace Core::Game {
namespace {

// How messages name a list: its file, or its name when it was made in code.
std::string Describe(const LevelList& list) {
  return list.assetPath().empty() ? list.name() : "data/" + list.assetPath();
}

}  // namespace

const LevelItem& LevelList::operator[](int index) const {
  // The sign is tested while the index is still an int; after the cast below, -1 would be a huge
  // unsigned position.
  if (index < 0 || index >= Count())
    throw host::ArgumentOutOfRangeError(
        fmt::format("{}: level index {} is outside 0..{}", Describe(*this), index, Count() - 1), "index");
  return levels[static_cast<std::size_t>(index)];
}

int LevelList::IndexOf(const LevelItem* item) const {
  // Membership is an address test: the pointer must lie inside the vector's storage, so an equal
  // copy held elsewhere gives -1. The subtraction counts elements, not bytes, so the address of
  // levels[2] gives 2.
  if (!item || levels.empty() || item < levels.data() || item >= levels.data() + levels.size()) return -1;
  return static_cast<int>(item - levels.data());
}

const LevelItem& LevelList::operator[](std::string_view key) const {
  const LevelItem* item = nullptr;
  if (!TryGetValue(key, item))
    throw host::ArgumentError(fmt::format("{}: no level has the id \"{}\"", Describe(*this), key), "key");
  return *item;
}

// The transparent hash and comparison let find take the string_view without building a
// std::string.
bool LevelList::ContainsKey(std::string_view key) const { return m_LevelDictionary.find(key) != m_LevelDictionary.end(); }

bool LevelList::TryGetValue(std::string_view key, const LevelItem*& value) const {
  const auto it = m_LevelDictionary.find(key);
  // A miss overwrites the caller's pointer with null, so an earlier result cannot be mistaken for
  // this one.
  value = it == m_LevelDictionary.end() ? nullptr : &levels[it->second];
  return value != nullptr;
}

std::vector<std::string> LevelList::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(levels.size());
  for (const LevelItem& level : levels) keys.push_back(level.id);
  return keys;
}

const LevelItem* LevelList::GetLevelByScene(std::string_view scene) const {
  for (const LevelItem& level : levels)
    if (!level.sceneName.empty() && level.sceneName == scene) return &level;
  return nullptr;
}

void LevelList::Add(const LevelItem&) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::Add(std::string_view, const LevelItem&) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::Insert(int, const LevelItem&) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::Set(int, const LevelItem&) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::Set(std::string_view, const LevelItem&) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::Remove(const LevelItem*) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::Remove(std::string_view) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::RemoveAt(int) { throw host::InvalidOperationError(k_ReadOnlyMessage); }
void LevelList::Clear() { throw host::InvalidOperationError(k_ReadOnlyMessage); }

void LevelList::OnLoaded() {
  // Built in a local map and moved into the member only after the whole loop, so a duplicate id
  // leaves the previous dictionary as it was.
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> dictionary;
  dictionary.reserve(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // emplace does not overwrite. For the ids "1", "2", "1" the third call returns added == false
    // and the entry holding 0, so the message names levels[2] and levels[0].
    const auto [it, added] = dictionary.emplace(levels[i].id, i);
    if (!added)
      throw host::ContentError(fmt::format(
          "{}: field \"levels[{}].id\": the id \"{}\" is already used by levels[{}]; level ids must be unique",
          Describe(*this), i, levels[i].id, it->second));
  }
  m_LevelDictionary = std::move(dictionary);
}

std::unique_ptr<LevelList> LevelList::FromLevels(std::vector<LevelItem> levels, std::string name) {
  auto list = std::make_unique<LevelList>();
  list->set_name(std::move(name));
  list->levels = std::move(levels);
  list->OnLoaded();
  return list;
}

void LevelList::Register(host::TypeRegistry& registry) {
  registry.Record<LevelItem>("Core.Game.LevelItem")
      .Field("id", &LevelItem::id)
      .Field("name", &LevelItem::name)
      .Field("description", &LevelItem::description)
      .Field("sceneName", &LevelItem::sceneName)
      .Field("MinReward", &LevelItem::MinReward)
      .Field("MaxReward", &LevelItem::MaxReward);
  registry.Type<LevelList>("Core.Game.LevelList").Base<host::DataAsset>().Field("levels", &LevelList::levels);
}

}  // namespace Core::Game
