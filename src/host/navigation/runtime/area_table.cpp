/*
 * Holds the area definitions in a list capped at k_MaxAreas and copies their costs into Detour
 * query filters. Replace and SetCost raise m_Version, because a filter keeps the costs it was
 * given until Configure runs on it again.
 */
#include "host/navigation/runtime/area_table.h"

#include <DetourNavMeshQuery.h>

#include "host/navigation/mesh_build/build_config.h"

namespace host::navigation {

AreaTable::AreaTable(std::vector<NavAreaDefinition> areas) : m_Areas(std::move(areas)) {
  if (m_Areas.size() > static_cast<size_t>(k_MaxAreas)) m_Areas.resize(k_MaxAreas);
}

void AreaTable::Replace(std::vector<NavAreaDefinition> areas) {
  m_Areas = std::move(areas);
  if (m_Areas.size() > static_cast<size_t>(k_MaxAreas)) m_Areas.resize(k_MaxAreas);
  ++m_Version;
}

int AreaTable::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < m_Areas.size(); ++i)
    if (m_Areas[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& AreaTable::NameOf(int area) const {
  static const std::string k_None;
  return area >= 0 && area < count() ? m_Areas[area].name : k_None;
}

float AreaTable::CostOf(int area) const {
  return area >= 0 && area < count() ? m_Areas[area].cost : 1.0f;
}

void AreaTable::SetCost(int area, float cost) {
  if (area < 0 || area >= count()) return;
  m_Areas[area].cost = cost;
  ++m_Version;
}

void AreaTable::Configure(dtQueryFilter& filter, int areaMask) const {
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  // Every slot is written, including those past the end of the table, which get cost 1, so a
  // reused filter keeps no cost from a longer, earlier table.
  for (int a = 0; a < k_MaxAreas; ++a) filter.setAreaCost(RecastAreaOf(a), CostOf(a));
}

}  // namespace host::navigation
