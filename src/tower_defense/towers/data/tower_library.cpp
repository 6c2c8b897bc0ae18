/*
 * Builds a name-to-tower map from the ordered list at load time, then serves calls by index from
 * the list and calls by key from the map. OnLoaded is the one place here that carries entries from
 * the list to the map, so later edits to either are not mirrored. Reading, writing, inserting and
 * removing by index check the range and throw before the vector is touched.
 */
#include "tower_defense/towers/data/tower_library.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/errors.h"
#include "tower_defense/towers/tower.h"

namespace TowerDefense::Towers::Data {

void TowerLibrary::Register(host::TypeRegistry& registry) {
  registry.Type<TowerLibrary>("TowerDefense.Towers.Data.TowerLibrary")
      .Base<host::DataAsset>()
      .Field("configurations", &TowerLibrary::configurations);
}

void TowerLibrary::OnLoaded() {
  m_ConfigurationDictionary.clear();
  std::map<std::string, int> firstIndex;
  for (int i = 0; i < count(); ++i) {
    Tower* tower = configurations[static_cast<std::size_t>(i)].Get();
    if (!tower) throw host::ContentError(fmt::format("{}: field \"configurations[{}]\": no tower", assetPath(), i));
    auto [it, added] = firstIndex.emplace(tower->towerName, i);
    // Say entries 0 and 3 share a name: at i = 3 emplace adds nothing and returns the element
    // stored earlier, so it->second is 0 and the message can name both positions.
    if (!added)
      throw host::ContentError(fmt::format(
          "{}: field \"configurations[{}]\": towerName \"{}\" is already used by configurations[{}]; names must be unique",
          assetPath(), i, tower->towerName, it->second));
    // The key is a copy of the name as it is now; a later change to towerName does not move the
    // entry.
    m_ConfigurationDictionary.emplace(tower->towerName, tower);
  }
}

Tower* TowerLibrary::operator[](int index) const {
  if (index < 0 || index >= count())
    throw host::ArgumentOutOfRangeError("Index was out of range. Must be non-negative and less than the size of the collection.", "index");
  return configurations[static_cast<std::size_t>(index)].Get();
}

void TowerLibrary::Set(int index, Tower* tower) {
  if (index < 0 || index >= count())
    throw host::ArgumentOutOfRangeError("Index was out of range. Must be non-negative and less than the size of the collection.", "index");
  configurations[static_cast<std::size_t>(index)] = tower;
}

// Compares pointers, not names, and gives the first match when a tower is listed twice.
int TowerLibrary::IndexOf(const Tower* tower) const {
  for (int i = 0; i < count(); ++i)
    if (configurations[static_cast<std::size_t>(i)].Get() == tower) return i;
  return -1;
}

void TowerLibrary::Insert(int index, Tower* tower) {
  // Here index == count() is allowed: with 3 towers, 3 appends and 4 throws.
  if (index < 0 || index > count())
    throw host::ArgumentOutOfRangeError("Index must be within the bounds of the List.", "index");
  configurations.emplace(configurations.begin() + index, tower);
}

void TowerLibrary::RemoveAt(int index) {
  if (index < 0 || index >= count())
    throw host::ArgumentOutOfRangeError("Index was out of range. Must be non-negative and less than the size of the collection.", "index");
  configurations.erase(configurations.begin() + index);
}

bool TowerLibrary::Remove(const Tower* tower) {
  const int index = IndexOf(tower);
  if (index < 0) return false;
  RemoveAt(index);
  return true;
}

void TowerLibrary::CopyTo(std::span<Tower*> array, int arrayIndex) const {
  // Stops at whichever side ends first: 5 towers into 4 slots from arrayIndex 2 fill slots 2 and
  // 3.
  for (int i = 0; i < count() && arrayIndex + i < static_cast<int>(array.size()); ++i)
    array[static_cast<std::size_t>(arrayIndex + i)] = configurations[static_cast<std::size_t>(i)].Get();
}

bool TowerLibrary::TryGetValue(const std::string& key, Tower*& value) const {
  auto it = m_ConfigurationDictionary.find(key);
  // A miss overwrites value with null; the returned flag, not a null test, tells whether the key
  // exists.
  value = it == m_ConfigurationDictionary.end() ? nullptr : it->second.Get();
  return it != m_ConfigurationDictionary.end();
}

Tower* TowerLibrary::operator[](const std::string& key) const {
  // Uses find because the map's own [] would insert an empty entry for a missing key.
  auto it = m_ConfigurationDictionary.find(key);
  if (it == m_ConfigurationDictionary.end())
    throw host::ArgumentError(fmt::format("The given key '{}' was not present in the dictionary.", key), "key");
  return it->second.Get();
}

std::vector<std::string> TowerLibrary::Keys() const {
  std::vector<std::string> keys;
  // std::map yields ascending name order, not the list's display order. Values and Pairs walk it
  // the same way, so their positions correspond.
  for (const auto& [key, tower] : m_ConfigurationDictionary) keys.push_back(key);
  return keys;
}

std::vector<Tower*> TowerLibrary::Values() const {
  std::vector<Tower*> values;
  for (const auto& [key, tower] : m_ConfigurationDictionary) values.push_back(tower.Get());
  return values;
}

void TowerLibrary::Add(const std::string& key, Tower* value) {
  if (!m_ConfigurationDictionary.emplace(key, value).second)
    throw host::ArgumentError(fmt::format("An item with the same key has already been added. Key: {}", key), "key");
}

bool TowerLibrary::Contains(const TowerPair& pair) const {
  auto it = m_ConfigurationDictionary.find(pair.first);
  return it != m_ConfigurationDictionary.end() && it->second.Get() == pair.second;
}

std::vector<TowerLibrary::TowerPair> TowerLibrary::Pairs() const {
  std::vector<TowerPair> pairs;
  for (const auto& [key, tower] : m_ConfigurationDictionary) pairs.emplace_back(key, tower.Get());
  return pairs;
}

void TowerLibrary::CopyTo(std::span<TowerPair> array, int arrayIndex) const {
  // Walks the list, not the map, and takes each tower's current towerName, so keyed edits do not
  // show here. A null tower is paired with an empty name.
  for (int i = 0; i < count() && arrayIndex + i < static_cast<int>(array.size()); ++i) {
    Tower* tower = configurations[static_cast<std::size_t>(i)].Get();
    array[static_cast<std::size_t>(arrayIndex + i)] = {tower ? tower->towerName : std::string(), tower};
  }
}

}  // namespace TowerDefense::Towers::Data
