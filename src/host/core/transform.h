#pragma once
// Transform: local placement of an entity relative to its parent, and the hierarchy itself.
//
// Conventions (shared with the renderer and physics): y is up, +z is an entity's forward and +x its
// right (a left-handed frame, as the game's data is written); Euler angles are degrees applied
// z, then x, then y. World values are computed from the parent chain and cached until something in
// the chain moves. Every entity has exactly one Transform, created with it.
//
// Moving a transform costs the same however many descendants it has: a change stamps the transform
// alone (from one process-wide clock), and a world value is recomputed when the newest stamp on its
// parent chain is newer than the one it was cached at.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

#include "host/core/component.h"

namespace host {

glm::quat QuaternionFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuaternion(const glm::quat& rotation);
// The rotation whose forward (+z) points along `forward` with `up` as near to up as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

class Transform final : public Component {
 public:
  Transform();

  // Local placement
  const glm::vec3& localPosition() const { return m_LocalPosition; }
  void set_localPosition(const glm::vec3& position);
  const glm::quat& localRotation() const { return m_LocalRotation; }
  void set_localRotation(const glm::quat& rotation);
  const glm::vec3& localScale() const { return m_LocalScale; }
  void set_localScale(const glm::vec3& scale);
  glm::vec3 localEulerAngles() const { return EulerFromQuaternion(m_LocalRotation); }
  void set_localEulerAngles(const glm::vec3& degrees) { set_localRotation(QuaternionFromEuler(degrees)); }
  void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  // World placement
  glm::vec3 position() const;
  void set_position(const glm::vec3& position);
  glm::quat rotation() const;
  void set_rotation(const glm::quat& rotation);
  glm::vec3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
  void set_eulerAngles(const glm::vec3& degrees) { set_rotation(QuaternionFromEuler(degrees)); }
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 lossyScale() const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void set_forward(const glm::vec3& direction) { set_rotation(LookRotation(direction)); }

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  void Translate(const glm::vec3& worldDelta) { set_position(position() + worldDelta); }
  void Rotate(const glm::vec3& localEulerDegrees);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  // Hierarchy. Children are kept in sibling order.
  Transform* parent() const { return m_Parent; }
  // Reparents. With worldPositionStays the world placement is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_Children.size()); }
  Transform* GetChild(int index) const { return m_Children.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return m_Children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();
  // Finds a descendant by a slash-separated path of names ("Turret/FiringPoint").
  Transform* Find(std::string_view path) const;

  // Changes whenever this transform's world placement may have changed (systems compare it to
  // notice moves without callbacks); never 0.
  std::uint64_t worldVersion() const;
  // The same for the placement relative to `ancestor` (changes below it, not above); the world
  // version when `ancestor` is not up the chain.
  std::uint64_t versionBelow(const Transform& ancestor) const;

 private:
  friend class Entity;
  friend class Engine;
  // Stamps a change of the local placement or of the parent.
  void MarkDirty();
  // Brings the cached world values up to date; returns the chain's newest stamp.
  std::uint64_t UpdateWorld() const;

  glm::vec3 m_LocalPosition{0.0f};
  glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 m_LocalScale{1.0f};
  Transform* m_Parent = nullptr;
  std::vector<Transform*> m_Children;
  std::uint64_t m_Stamp;  // when the local placement or the parent last changed
  // World values, valid for the chain stamp they were computed at.
  mutable glm::mat4 m_LocalToWorld{1.0f};
  mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 m_WorldScale{1.0f};
  mutable std::uint64_t m_WorldStamp = 0;
  mutable glm::mat4 m_WorldToLocal{1.0f};
  mutable std::uint64_t m_InverseStamp = 0;
};

}  // namespace host
