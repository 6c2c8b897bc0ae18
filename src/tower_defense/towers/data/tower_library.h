#pragma once
// TowerLibrary: the towers a level offers, as a data asset. Two views over it:
//  - the ordered list `configurations` (display order: one build button per tower, keyboard keys by
//    index) — count, index read and write, IndexOf, Contains, Insert, RemoveAt, Add, Remove, Clear,
//    CopyTo, enumeration. They change the list only.
//  - a map from towerName to tower, built from the list when the asset is loaded — ContainsKey,
//    TryGetValue, key read and write, Keys, Values, keyed Add and Remove, pair Add, Remove and
//    Contains, pair enumeration. They change the map only.
// A duplicate towerName in the list fails loading, naming the file and both entries.

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/content/data_asset.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::Towers::Data {

class TowerLibrary : public host::DataAsset {
 public:
  static void Register(host::TypeRegistry& registry);

  using TowerPair = std::pair<std::string, Tower*>;

  std::vector<host::Ref<Tower>> configurations;

  void OnLoaded() override;

  // The list view.
  int count() const { return static_cast<int>(configurations.size()); }
  Tower* operator[](int index) const;
  void Set(int index, Tower* tower);
  int IndexOf(const Tower* tower) const;
  bool Contains(const Tower* tower) const { return IndexOf(tower) >= 0; }
  void Insert(int index, Tower* tower);
  void RemoveAt(int index);
  void Add(Tower* tower) { configurations.emplace_back(tower); }
  bool Remove(const Tower* tower);
  void Clear() { configurations.clear(); }
  void CopyTo(std::span<Tower*> array, int arrayIndex) const;
  auto begin() const { return configurations.begin(); }
  auto end() const { return configurations.end(); }

  // The map view.
  bool ContainsKey(const std::string& key) const { return m_ConfigurationDictionary.count(key) > 0; }
  bool TryGetValue(const std::string& key, Tower*& value) const;
  // Throws ArgumentError (a missing key) when reading a name the map does not have.
  Tower* operator[](const std::string& key) const;
  void Set(const std::string& key, Tower* tower) { m_ConfigurationDictionary[key] = tower; }
  std::vector<std::string> Keys() const;
  std::vector<Tower*> Values() const;
  // Throws ArgumentError when the key is already there.
  void Add(const std::string& key, Tower* value);
  bool Remove(const std::string& key) { return m_ConfigurationDictionary.erase(key) > 0; }
  void Add(const TowerPair& pair) { Add(pair.first, pair.second); }
  // By key, whatever the value.
  bool Remove(const TowerPair& pair) { return Remove(pair.first); }
  bool Contains(const TowerPair& pair) const;
  std::vector<TowerPair> Pairs() const;
  // The towers of the list in list order, paired with their towerName, into consecutive slots from
  // `arrayIndex`, as many as the list holds and the array can take.
  void CopyTo(std::span<TowerPair> array, int arrayIndex) const;

 private:
  std::map<std::string, host::Ref<Tower>> m_ConfigurationDictionary;
};

}  // namespace TowerDefense::Towers::Data
