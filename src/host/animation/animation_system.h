#pragma once
// AnimationSystem: steps every enabled Animator and Animation once per frame after the behaviours'
// Update, on game time. Players list themselves while enabled on an active entity.

#include <vector>

#include "host/core/engine_system.h"

namespace host {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem* Current();

  void Update(float deltaTime) override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(Animation& animation);
  void Remove(Animation& animation);

  const std::vector<Animator*>& animators() const { return m_Animators; }
  const std::vector<Animation*>& animations() const { return m_Animations; }

 private:
  std::vector<Animator*> m_Animators;
  std::vector<Animation*> m_Animations;
};

}  // namespace host
