#pragma once
// RenderWorld: the engine system that knows what is on show. Cameras, lights, renderers and
// particle systems list themselves here while they are enabled on an active entity, so the client
// walks exactly what it draws, and the world steps particles and trails once per frame after
// LateUpdate. It also holds the per-engine render and quality settings.
//
// Lists are unordered (removal swaps the last entry in) except cameras, which keep enable order.
// Nothing allocates per frame once the lists have grown.

#include <string>
#include <vector>

#include "host/core/engine_system.h"
#include "host/render/render_settings.h"

namespace host {

class Camera;
class Component;
class Light;
class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;

struct QualityState {
  std::vector<QualityLevel> levels = QualityLevel::Defaults();
  std::vector<std::string> names = QualityLevel::NamesOf(levels);
  int level = QualityLevel::k_DefaultLevel;
  bool postProcessing = false;  // until the game applies its "PostProcessing" preference
  int setCount = 0;
  bool lastApplyExpensiveChanges = false;
};

class RenderWorld : public EngineSystem {
 public:
  // The render world of the current engine (made on first use), or null without an engine.
  static RenderWorld* Current();
  // The render world of the engine a component's entity lives in, or null for template data.
  static RenderWorld* Of(const Component& component);

  const std::vector<Camera*>& cameras() const { return m_Cameras; }
  const std::vector<Light*>& lights() const { return m_Lights; }
  const std::vector<MeshRenderer*>& meshRenderers() const { return m_MeshRenderers; }
  const std::vector<LineRenderer*>& lineRenderers() const { return m_LineRenderers; }
  const std::vector<TrailRenderer*>& trailRenderers() const { return m_TrailRenderers; }
  const std::vector<ParticleSystem*>& particleSystems() const { return m_ParticleSystems; }

  RenderSettingsState& settings() { return m_Settings; }
  QualityState& quality() { return m_Quality; }

  // The brightest enabled directional light, or null.
  Light* mainLight() const;

  void LateUpdate(float deltaTime) override;

  // Called by the components themselves when they are enabled and disabled.
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(LineRenderer& renderer);
  void Remove(LineRenderer& renderer);
  void Add(TrailRenderer& renderer);
  void Remove(TrailRenderer& renderer);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

 private:
  template <typename T>
  static void AddIndexed(std::vector<T*>& list, T& item);
  template <typename T>
  static void RemoveIndexed(std::vector<T*>& list, T& item);

  std::vector<Camera*> m_Cameras;
  std::vector<Light*> m_Lights;
  std::vector<MeshRenderer*> m_MeshRenderers;
  std::vector<LineRenderer*> m_LineRenderers;
  std::vector<TrailRenderer*> m_TrailRenderers;
  std::vector<ParticleSystem*> m_ParticleSystems;
  RenderSettingsState m_Settings;
  QualityState m_Quality;
};

}  // namespace host
