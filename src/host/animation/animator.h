#pragma once
// Animator: a small state machine of named states driven by parameters (triggers, integers, bools,
// floats), as the game's menus, rewards and tutorial drive their animations.
//
// States are configured with a length and what follows them; transitions go from a state (or from
// any state, with an empty `from`) to another when their condition holds: a trigger that is set
// (and is then consumed), or an integer, bool or float parameter compared with a value. The animator
// steps on game time after Update (speed scales it); each step takes at most one transition, the
// first in configured order whose condition holds. Parameters need no declaration: setting one
// creates it. Play(state) jumps to a state at once.
//
// A state may play a clip asset (`clip`, an AnimationClipData): the state then takes the clip's
// length, loops when the clip loops, and every step writes the clip's curves at the state's time into
// the entities and widgets they name (Enter writes the first pose at once). The tutorial's "AniIndex"
// states are such states. With `unscaledTime` the animator steps on the unscaled clock (it moves while
// the game is paused). Clip events are the legacy Animation's; an animator state does not fire them.
//
// Recording: the last calls (SetTrigger, ResetTrigger, SetInteger, SetBool, SetFloat, Play) with
// their parameter names and values, for tests. Repeated calls (a trigger set every frame) are all
// recorded; the ring keeps the newest.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/animation/clip_sampler.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/render/recorded_calls.h"

namespace host {

class AnimationClipData;
class TypeRegistry;

struct AnimatorStateInfo {
  std::string_view name;
  float length = 0.0f;           // seconds
  float normalizedTime = 0.0f;   // time / length; grows past 1 while a clamped state holds its end
  bool loop = false;
  bool IsName(std::string_view state) const { return name == state; }
};

enum class AnimatorConditionMode : std::uint8_t { Trigger, Equals, NotEqual, Greater, Less, If, IfNot, AfterEnd };

struct AnimatorStateDefinition {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::string next;     // state entered when a non-looping state ends (none: it holds its end)
  Ref<AnimationClipData> clip;  // curves played while in the state (its length and loop win)
};

struct AnimatorTransition {
  std::string from;       // empty: from any state
  std::string to;
  std::string parameter;  // trigger, integer, bool or float parameter
  AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
  float value = 0.0f;     // compared with the parameter (integers compare as whole numbers)
};

enum class AnimatorCallKind : std::uint8_t { SetTrigger, ResetTrigger, SetInteger, SetBool, SetFloat, Play };

struct AnimatorCall {
  AnimatorCallKind kind = AnimatorCallKind::SetTrigger;
  int name = -1;  // index into the animator's name table (see Animator::NameOf)
  float value = 0.0f;
};

class Animator : public Behaviour {
 public:
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  // Jumps to `state` at `normalizedTime`. An unknown state is logged and the animator stays where it
  // is; an animator configured with no states at all takes any name as a state of length 0.
  void Play(std::string_view state, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  std::string_view currentStateName() const;
  // Steps the state machine by `deltaTime` × speed (the animation system calls it every frame with
  // the scaled and the unscaled frame time).
  void Tick(float deltaTime, float unscaledDeltaTime);
  void Tick(float deltaTime) { Tick(deltaTime, deltaTime); }

  float speed = 1.0f;
  bool unscaledTime = false;
  std::string defaultState;  // the state entered on waking (the first state when empty)
  std::vector<AnimatorStateDefinition> states;
  std::vector<AnimatorTransition> transitions;

  // Recorded calls.
  const RecordedCalls<AnimatorCall, 64>& calls() const { return m_Calls; }
  std::string_view NameOf(const AnimatorCall& call) const;
  // How many times a trigger was set in all (whether or not a transition consumed it).
  int TriggerCount(std::string_view name) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& registry);

 private:
  friend class AnimationSystem;
  enum class ParameterType : std::uint8_t { None, Trigger, Int, Bool, Float };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::None;
    float value = 0.0f;  // trigger and bool: 0 or 1
    int triggerCount = 0;
  };

  // For configured events (a trigger named by the event's argument; integer and bool parameters
  // are named "name=value").
  void SetTriggerByName(std::string name) { SetTrigger(name); }
  void ResetTriggerByName(std::string name) { ResetTrigger(name); }
  void SetIntegerByName(std::string nameAndValue);
  void SetBoolByName(std::string nameAndValue);
  void PlayByName(std::string state) { Play(state); }

  int Intern(std::string_view name);  // index in m_Parameters (added when new)
  const Parameter* FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  void Enter(int state, float normalizedTime);
  void Record(AnimatorCallKind kind, int name, float value);
  bool ConditionHolds(const AnimatorTransition& transition, bool stateEnded);
  void SampleClip();

  std::vector<Parameter> m_Parameters;  // also the name table of recorded calls
  int m_State = -1;
  bool m_ImplicitStates = false;  // the states were made by Play on an animator configured with none
  float m_StateTime = 0.0f;
  RecordedCalls<AnimatorCall, 64> m_Calls;
  ClipSampler m_Sampler;  // bound to the current state's clip
  int m_SystemIndex = -1;
};

}  // namespace host
