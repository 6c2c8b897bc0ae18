/*
 * Stores placement relative to the parent and derives world values on demand. Local setters write
 * their field and take a new stamp; world readers with a parent go through UpdateWorld, which
 * climbs the parents and recomputes only where the chain's newest stamp differs from the cached
 * one. World setters convert into the parent's space and end in the local setters. Const reads may
 * therefore write the mutable caches. SetParent ties this to scenes and activation, so it also
 * updates root lists and calls the engine.
 */
#include "host/core/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/scene.h"

namespace host {

// The rightmost factor acts first. EulerFromQuaternion is derived from this exact product, so the
// two must change together.
glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuaternion(const glm::quat& rotation) {
  // Inverse of R = Ry * Rx * Rz; m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // In this product m[2][1] is -sin(x). Rounding can push it just past 1, where asin would return
  // NaN, hence the clamp.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX), y, z;
  // Beyond about 89.2 degrees of pitch, cos(x) nearly vanishes and y and z turn about almost the
  // same axis. The other branch then puts the whole turn into y and leaves z at 0.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Wraps into 0 up to 360, so -90 becomes 270. Rounding noise such as -0.0001 would come out as
    // 359.9999, so values that close to a full turn snap to 0.
    degrees[i] = std::fmod(degrees[i], 360.0f);
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
    if (degrees[i] >= 359.9995f) degrees[i] = 0.0f;
  }
  return degrees;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  // A vector this short has no usable direction, so the result is the identity rotation.
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 direction = forward / length;
  glm::vec3 upHint = up;
  // An up parallel to the direction gives a zero cross product and no right axis. Looking along
  // (0, 1, 0) with the default up therefore uses (0, 0, 1) as the hint; x stands in when the
  // direction is itself close to z.
  if (glm::length(glm::cross(upHint, direction)) < 1e-6f)
    upHint = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  return glm::quatLookAtLH(direction, upHint);
}

namespace {

// The process-wide clock of transform changes: every change takes the next value, so the newest
// stamp on a chain grows whenever anything on it changes.
std::atomic<std::uint64_t> g_Clock{0};

// fetch_add returns the old value, so the first stamp is 1. That keeps 0 free to mean "never
// computed" in the cached stamps. Relaxed order is enough because only the counter's own sequence
// matters.
std::uint64_t NextStamp() { return g_Clock.fetch_add(1, std::memory_order_relaxed) + 1; }

// translate(position) × rotation × scale, built directly (the same values as multiplying the three).
glm::mat4 LocalMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation. The translation column is set separately
  // and stays unscaled.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

// a × b for two affine matrices (bottom row 0, 0, 0, 1): the full product's values without the terms
// that are known to be zero.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 m;
  for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
  // Only this column includes a[3], because b's last column has w = 1 and its other columns have w
  // = 0.
  m[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
  return m;
}

}  // namespace

// A real stamp from the start differs from the cached 0, so the first world read computes.
Transform::Transform() : m_Stamp(NextStamp()) {}

// Descendants are not visited; they find the newer stamp when they next climb the chain.
void Transform::MarkDirty() { m_Stamp = NextStamp(); }

std::uint64_t Transform::worldVersion() const {
  std::uint64_t newest = m_Stamp;
  for (const Transform* t = m_Parent; t != nullptr; t = t->m_Parent) newest = std::max(newest, t->m_Stamp);
  return newest;
}

// The ancestor's own stamp is left out, so the result is 0 when this transform is the ancestor.
std::uint64_t Transform::versionBelow(const Transform& ancestor) const {
  std::uint64_t newest = 0;
  for (const Transform* t = this; t != nullptr && t != &ancestor; t = t->m_Parent) newest = std::max(newest, t->m_Stamp);
  return newest;
}

std::uint64_t Transform::UpdateWorld() const {
  std::uint64_t chain = m_Stamp;
  // The parent is refreshed first, since its cached matrix, rotation and scale are read directly
  // below. With a parent stamped 7 and a child stamped 5, the chain is 7, so a child cached at 5
  // recomputes.
  if (m_Parent != nullptr) chain = std::max(chain, m_Parent->UpdateWorld());
  if (chain == m_WorldStamp) return chain;
  const glm::mat4 local = LocalMatrix(m_LocalPosition, m_LocalRotation, m_LocalScale);
  if (m_Parent != nullptr) {
    m_LocalToWorld = AffineProduct(m_Parent->m_LocalToWorld, local);
    m_WorldRotation = m_Parent->m_WorldRotation * m_LocalRotation;
    // Scale is multiplied per component, ignoring the rotations between levels, so it is
    // approximate under a rotated, unevenly scaled chain.
    m_WorldScale = m_Parent->m_WorldScale * m_LocalScale;
  } else {
    m_LocalToWorld = local;
    m_WorldRotation = m_LocalRotation;
    m_WorldScale = m_LocalScale;
  }
  m_WorldStamp = chain;
  return chain;
}

void Transform::set_localPosition(const glm::vec3& position) {
  m_LocalPosition = position;
  MarkDirty();
}
void Transform::set_localRotation(const glm::quat& rotation) {
  // Normalizing here keeps repeated products, as in Rotate, from drifting away from unit length.
  m_LocalRotation = glm::normalize(rotation);
  MarkDirty();
}
void Transform::set_localScale(const glm::vec3& scale) {
  m_LocalScale = scale;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  m_LocalPosition = position;
  m_LocalRotation = glm::normalize(rotation);
  MarkDirty();
}

// The reference is to the cache itself, so its contents change when a later read recomputes it.
const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return m_LocalToWorld;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  const std::uint64_t chain = UpdateWorld();
  // The inverse has its own stamp, so it is computed only when asked for and at most once per
  // chain state.
  if (m_InverseStamp != chain) {
    m_WorldToLocal = glm::inverse(m_LocalToWorld);
    m_InverseStamp = chain;
  }
  return m_WorldToLocal;
}

glm::vec3 Transform::position() const {
  if (!m_Parent) return m_LocalPosition;
  return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::set_position(const glm::vec3& position) {
  set_localPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
  if (!m_Parent) return m_LocalRotation;
  UpdateWorld();
  return m_WorldRotation;
}

void Transform::set_rotation(const glm::quat& rotation) {
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  set_localRotation(m_Parent ? glm::inverse(m_Parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  if (!m_Parent) {
    SetLocalPositionAndRotation(position, rotation);
    return;
  }
  SetLocalPositionAndRotation(m_Parent->InverseTransformPoint(position),
                              glm::inverse(m_Parent->rotation()) * rotation);
}

glm::vec3 Transform::lossyScale() const {
  if (!m_Parent) return m_LocalScale;
  UpdateWorld();
  return m_WorldScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Uses rotation alone: scale and position do not affect a direction, and its length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  // Multiplying on the right turns about the transform's own axes.
  set_localRotation(m_LocalRotation * QuaternionFromEuler(localEulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  const glm::vec3 direction = worldTarget - position();
  // A target at this position keeps the current rotation, whereas LookRotation would reset it to
  // identity.
  if (glm::length(direction) < 1e-6f) return;
  set_rotation(LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_Parent) return;
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  Entity& self = entity();
  // The active state and world placement depend on the parent chain, so they must be read before
  // the links change.
  const bool wasActive = self.activeInHierarchy();
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();

  if (m_Parent) {
    // Searched from the end, where the latest arrivals are: a pool's entity holds every idle element
    // as a child and hands back the one it took in last.
    std::vector<Transform*>& siblings = m_Parent->m_Children;
    const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    // A reverse iterator's base is one past its element, so stepping once first makes base point
    // at the element to erase.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
  } else if (self.scene()) {
    self.scene()->RemoveRoot(self);
  }
  m_Parent = parent;
  if (parent) {
    parent->m_Children.push_back(this);
    Scene* parentScene = parent->entity().scene();
    if (self.engine() && parentScene && parentScene != self.scene()) self.engine()->MoveTreeToScene(self, *parentScene);
  } else if (self.scene()) {
    self.scene()->AddRoot(self);
  }

  if (worldPositionStays) {
    m_LocalPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    m_LocalRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRotation) : worldRotation;
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5. The floor avoids dividing
    // by zero, and sign then makes that component 0.
    m_LocalScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) * glm::sign(parentScale);
  }
  // Needed even when the local values are untouched, because a new parent changes the world
  // placement.
  MarkDirty();

  const bool isActive = self.activeInHierarchy();
  // Runs last, so code reached from here sees the final parent and placement. An unchanged state
  // makes no call.
  if (self.isLive() && wasActive != isActive) {
    if (isActive) self.engine()->ActivateTree(self);
    else self.engine()->DeactivateTree(self);
  }
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  std::vector<Transform*> roots;
  if (m_Parent) siblings = &m_Parent->m_Children;
  else if (entity().scene()) {
    // Roots have no parent list, so their order comes from the scene.
    for (Entity* root : entity().scene()->roots()) roots.push_back(&root->transform());
    siblings = &roots;
  }
  if (!siblings) return 0;
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_Parent) {
    if (Scene* scene = entity().scene()) {
      auto& roots = scene->m_Roots;
      std::erase(roots, &entity());
      const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(roots.size()));
      roots.insert(roots.begin() + at, &entity());
    }
    return;
  }
  auto& siblings = m_Parent->m_Children;
  std::erase(siblings, this);
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Out-of-range
  // values go to the nearest end.
  const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
  siblings.insert(siblings.begin() + at, this);
}

// Relies on the clamp in SetSiblingIndex to turn a huge index into the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t != nullptr; t = t->m_Parent)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_Parent) t = t->m_Parent;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Transform* child : m_Children) {
    if (child->entity().name() != first) continue;
    if (slash == std::string_view::npos) return child;
    // Names may repeat among siblings, so a failed search below one match goes on to the next
    // child of that name.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace host
