#pragma once
// DetourBaseline: the same work as the world's path query and agent step, done with bare Detour
// calls on the world's mesh and nothing else (no budget, no bookkeeping, no re-planning), so a
// benchmark can show what our layer costs on top of Detour.

#include <memory>
#include <span>

#include <glm/vec3.hpp>

namespace host::navigation {

class NavWorld;

class DetourBaseline {
 public:
  explicit DetourBaseline(const NavWorld& world, int maxWalkers = 1024);
  ~DetourBaseline();
  DetourBaseline(const DetourBaseline&) = delete;
  DetourBaseline& operator=(const DetourBaseline&) = delete;

  // Nearest polygons of both ends, A* and straightening; returns the corners written.
  int FindPath(glm::vec3 from, glm::vec3 to, std::span<glm::vec3> corners);

  // A walker is a Detour path corridor planned once from `from` to `to`.
  bool AddWalker(glm::vec3 from, glm::vec3 to);
  // Each walker: find the next corners, move along them by `speed * dt` over the surface.
  void StepWalkers(float dt, float speed);
  int walkerCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace host::navigation
