#pragma once
// DataAsset: a shared, process-wide data object loaded once by path from data/assets (runtime sets,
// alignments, tower level data, level lists...). The asset store owns it.

#include "host/core/object.h"

namespace host {

class DataAsset : public Object {
 public:
  // The path it was loaded from, relative to the content root ("assets/alignments/player.json").
  const std::string& assetPath() const { return m_AssetPath; }
  // Called once after all its fields are read.
  virtual void OnLoaded() {}

 private:
  friend class ContentStore;
  std::string m_AssetPath;
};

}  // namespace host
