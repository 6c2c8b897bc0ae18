/*
 * Keeps the lists of running animation players and ticks them once per Update, animators before
 * animations. Each player stores its own slot in m_SystemIndex, with -1 meaning unlisted, which
 * makes adding and removing constant-time. The lists hold plain pointers, so a player must be
 * removed before it is destroyed.
 */
#include "host/animation/animation_system.h"

#include <algorithm>

#include "host/animation/animation.h"
#include "host/animation/animator.h"
#include "host/core/engine.h"
#include "host/core/time.h"

namespace host {
namespace {

template <typename T>
void AddIndexed(std::vector<T*>& list, T& item, int& index) {
  // A player that is already listed is left alone, so adding it twice does not tick it twice.
  if (index >= 0) return;
  index = static_cast<int>(list.size());
  list.push_back(&item);
}

}  // namespace

AnimationSystem* AnimationSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetOrAddSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Update(float deltaTime) {
  // Indexed: an animation event may enable or disable players while the lists are walked.
  const float unscaled = Time::unscaledDeltaTime();
  for (std::size_t i = 0; i < m_Animators.size(); ++i) m_Animators[i]->Tick(deltaTime, unscaled);
  for (std::size_t i = 0; i < m_Animations.size(); ++i) m_Animations[i]->Tick(deltaTime, unscaled);
}

void AnimationSystem::Add(Animator& animator) { AddIndexed(m_Animators, animator, animator.m_SystemIndex); }
void AnimationSystem::Add(Animation& animation) { AddIndexed(m_Animations, animation, animation.m_SystemIndex); }

void AnimationSystem::Remove(Animator& animator) {
  const int index = animator.m_SystemIndex;
  if (index < 0) return;
  // The last player fills the freed slot, so list order is not kept.
  Animator* last = m_Animators.back();
  m_Animators[static_cast<std::size_t>(index)] = last;
  last->m_SystemIndex = index;
  m_Animators.pop_back();
  // This must come last: when the removed player is itself the last one, the line that updates
  // last has just written its old index back.
  animator.m_SystemIndex = -1;
}

void AnimationSystem::Remove(Animation& animation) {
  const int index = animation.m_SystemIndex;
  if (index < 0) return;
  Animation* last = m_Animations.back();
  m_Animations[static_cast<std::size_t>(index)] = last;
  last->m_SystemIndex = index;
  m_Animations.pop_back();
  animation.m_SystemIndex = -1;
}

}  // namespace host
