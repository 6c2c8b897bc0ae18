#pragma once
// ObstacleSet: the carving obstacles and the changes not yet handed to the tile cache. Changes are
// queued and handed over by Flush() as fast as the tile cache takes them (it holds a bounded number
// of requests); the tile cache then rebuilds the touched tiles over the next updates.
//
// Each shape is grown before it is carved: sideways by the agent radius (the layers are already
// eroded, carving is not) and downward by the agent height (no agent walks under something lower
// than itself).

#include <cstdint>
#include <vector>

#include "host/navigation/nav_types.h"

class dtTileCache;

namespace host::navigation {

class ObstacleSet {
 public:
  explicit ObstacleSet(NavLogSink log) : m_Log(std::move(log)) {}

  NavObstacleId Add(const NavObstacleShape& shape);
  void Move(NavObstacleId id, const NavObstacleShape& shape);
  void Remove(NavObstacleId id);
  bool IsValid(NavObstacleId id) const;
  int count() const { return m_Alive; }

  bool hasQueued() const { return !m_Dirty.empty() || !m_Removed.empty(); }
  // Hands queued changes to the tile cache; true when any was handed over.
  bool Flush(dtTileCache& cache, const NavBuildSettings& settings);
  // The tile cache was replaced or dropped: every obstacle is added again by the next Flush.
  void OnTileCacheReplaced();

 private:
  struct Slot {
    std::uint32_t generation = 0;
    bool alive = false;
    bool dirty = false;
    NavObstacleShape shape;
    unsigned int ref = 0;  // dtObstacleRef in the tile cache, 0 when not carved
  };

  Slot* Find(NavObstacleId id);
  void MarkDirty(std::uint32_t index);
  // 0 when the cache's request queue is full.
  unsigned int Carve(dtTileCache& cache, const NavObstacleShape& shape, const NavBuildSettings& settings, bool& full);

  NavLogSink m_Log;
  std::vector<Slot> m_Slots;
  std::vector<std::uint32_t> m_FreeSlots;
  std::vector<std::uint32_t> m_Dirty;   // slots whose carving must be (re)done, in change order
  std::vector<unsigned int> m_Removed;  // refs of removed obstacles still carved
  int m_Alive = 0;
};

}  // namespace host::navigation
