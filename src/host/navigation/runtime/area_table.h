#pragma once
// Area names and traversal costs, and the Detour query filter an area mask stands for: polygons of
// area a carry flag bit a (see AreaFlagsProcess), so a mask is the filter's include flags.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/navigation/nav_types.h"

class dtQueryFilter;

namespace host::navigation {

class AreaTable {
 public:
  explicit AreaTable(std::vector<NavAreaDefinition> areas);
  // A new table; filters configured from the old one see that they are stale.
  void Replace(std::vector<NavAreaDefinition> areas);

  int count() const { return static_cast<int>(m_Areas.size()); }
  int IndexOf(std::string_view name) const;  // -1 when no area has that name
  const std::string& NameOf(int area) const;  // empty for an index out of range
  float CostOf(int area) const;               // 1 for an index out of range
  void SetCost(int area, float cost);          // ignored out of range
  // Changes each time a cost changes, so filters built earlier can tell they are stale.
  std::uint32_t version() const { return m_Version; }

  void Configure(dtQueryFilter& filter, int areaMask) const;

 private:
  std::vector<NavAreaDefinition> m_Areas;
  std::uint32_t m_Version = 1;
};

}  // namespace host::navigation
