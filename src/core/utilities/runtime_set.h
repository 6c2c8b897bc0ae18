#pragma once
// RuntimeSet<T>: a data asset holding the live members of a set of scene objects, in order of
// registration (members add themselves when enabled and remove themselves when disabled).

#include <algorithm>
#include <vector>

#include "host/content/data_asset.h"

namespace Core::Utilities {

template <typename T>
class RuntimeSet : public host::DataAsset {
 public:
  std::vector<T*> Items;

  void Add(T* thing) {
    if (std::find(Items.begin(), Items.end(), thing) == Items.end()) Items.push_back(thing);
  }
  void Remove(T* thing) {
    auto it = std::find(Items.begin(), Items.end(), thing);
    if (it != Items.end()) Items.erase(it);
  }
};

}  // namespace Core::Utilities
