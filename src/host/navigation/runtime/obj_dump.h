#pragma once
// Writes the mesh's polygons as a Wavefront OBJ file (one group per area) to look at in any
// model viewer.

#include <filesystem>
#include <string>

class dtNavMesh;

namespace host::navigation {

class AreaTable;

// Returns false with `error` set when the file cannot be written.
bool WriteNavMeshObj(const dtNavMesh& mesh, const AreaTable& areas, const std::filesystem::path& path,
                     std::string* error);

}  // namespace host::navigation
