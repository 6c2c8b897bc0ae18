/*
 * Runs a state machine over named states and writes the current state's clip into the entity.
 * Setters store parameters by name, and Tick advances the state time, samples the clip, then tests
 * the transitions against those parameters. Every change of state goes through Enter, which resets
 * the time, rebinds the sampler and writes a first pose. Awake must run before the first Tick for
 * configured states to take their clips' lengths and for the default state to be entered. Setter
 * and Play calls are also recorded, with names held as indices into the parameter table.
 */
#include "host/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "host/animation/animation_clip_data.h"
#include "host/animation/animation_system.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"

namespace host {

// Entries are only ever appended, so an index stays valid for recorded calls even when the vector
// grows and moves its elements. Callers take their reference to the parameter after this call for
// the same reason.
int Animator::Intern(std::string_view name) {
  for (std::size_t i = 0; i < m_Parameters.size(); ++i)
    if (m_Parameters[i].name == name) return static_cast<int>(i);
  m_Parameters.push_back({std::string(name)});
  return static_cast<int>(m_Parameters.size()) - 1;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
  for (const Parameter& p : m_Parameters)
    if (p.name == name) return &p;
  return nullptr;
}

int Animator::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Record(AnimatorCallKind kind, int name, float value) { m_Calls.Add({kind, name, value}); }

// The view points into the parameter table, so use it before another new name is added. An index
// outside the table gives an empty view.
std::string_view Animator::NameOf(const AnimatorCall& call) const {
  if (call.name < 0 || call.name >= static_cast<int>(m_Parameters.size())) return {};
  return m_Parameters[static_cast<std::size_t>(call.name)].name;
}

// The trigger stays set until a transition consumes it or ResetTrigger clears it. Setting it twice
// before that leaves one pending trigger but raises triggerCount by 2.
void Animator::SetTrigger(std::string_view name) {
  const int index = Intern(name);
  Parameter& p = m_Parameters[static_cast<std::size_t>(index)];
  p.type = ParameterType::Trigger;
  p.value = 1.0f;
  ++p.triggerCount;
  Record(AnimatorCallKind::SetTrigger, index, 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = Intern(name);
  Parameter& p = m_Parameters[static_cast<std::size_t>(index)];
  p.type = ParameterType::Trigger;
  p.value = 0.0f;
  Record(AnimatorCallKind::ResetTrigger, index, 0.0f);
}

void Animator::SetInteger(std::string_view name, int value) {
  const int index = Intern(name);
  Parameter& p = m_Parameters[static_cast<std::size_t>(index)];
  p.type = ParameterType::Int;
  // All parameter types share one float; integers are exact in it up to 16,777,216.
  p.value = static_cast<float>(value);
  Record(AnimatorCallKind::SetInteger, index, p.value);
}

void Animator::SetBool(std::string_view name, bool value) {
  const int index = Intern(name);
  Parameter& p = m_Parameters[static_cast<std::size_t>(index)];
  p.type = ParameterType::Bool;
  p.value = value ? 1.0f : 0.0f;
  Record(AnimatorCallKind::SetBool, index, p.value);
}

void Animator::SetFloat(std::string_view name, float value) {
  const int index = Intern(name);
  Parameter& p = m_Parameters[static_cast<std::size_t>(index)];
  p.type = ParameterType::Float;
  p.value = value;
  Record(AnimatorCallKind::SetFloat, index, value);
}

// Rounds to the nearest whole number, so a float parameter of 2.6 reads as 3. A name never set
// reads as 0, and reading does not create it.
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p && p->value != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p ? p->value : 0.0f;
}
// Looks without consuming. The type counts as well as the value, so a name last written by SetBool
// is not a set trigger.
bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p && p->type == ParameterType::Trigger && p->value != 0.0f;
}
int Animator::TriggerCount(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p ? p->triggerCount : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  // Recorded before the state is looked up, so a Play that fails still shows in the calls. The
  // state name enters the parameter table with type None and value 0, which the getters read as
  // unset.
  Record(AnimatorCallKind::Play, Intern(state), normalizedTime);
  int index = FindState(state);
  if (index < 0 && (states.empty() || m_ImplicitStates)) {
    // An animator without a configured state machine keeps the states it is asked to play, so it
    // still answers which state it is in.
    m_ImplicitStates = true;
    index = static_cast<int>(states.size());
    states.push_back({.name = std::string(state), .length = 0.0f, .loop = false, .next = {}, .clip = {}});
  } else if (index < 0) {
    Log::Warning("Animator \"{}\": no state \"{}\" to play", entity().name(), state);
    return;
  }
  Enter(index, normalizedTime);
}

// Expects a valid index into states. Entering the current state again restarts it at the given
// time.
void Animator::Enter(int state, float normalizedTime) {
  m_State = state;
  const AnimatorStateDefinition& definition = states[static_cast<std::size_t>(state)];
  // The start time is a share of the length: 0.5 in a state of 0.4 s starts at 0.2 s, while a
  // state of length 0 starts at 0.
  m_StateTime = normalizedTime * definition.length;
  const AnimationClipData* clip = definition.clip.Get();
  // Bind is called for a state without a clip too; skipping it would leave the previous state's
  // curves bound.
  m_Sampler.Bind(entity(), clip ? &clip->curves : nullptr);
  SampleClip();
}

void Animator::SampleClip() {
  if (!m_Sampler.bound() || m_State < 0) return;
  const float length = states[static_cast<std::size_t>(m_State)].length;
  // The state time runs on past the end of a non-looping state, so the clamp holds the last pose.
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  m_Sampler.Sample(std::clamp(m_StateTime, 0.0f, std::max(length, 0.0f)));
}

std::string_view Animator::currentStateName() const {
  if (m_State < 0 || m_State >= static_cast<int>(states.size())) return {};
  return states[static_cast<std::size_t>(m_State)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (m_State < 0 || m_State >= static_cast<int>(states.size())) return info;
  const AnimatorStateDefinition& state = states[static_cast<std::size_t>(m_State)];
  info.name = state.name;
  info.length = state.length;
  info.loop = state.loop;
  // A state without length counts as finished. Otherwise 0.45 s into a clamped state of 0.3 s
  // gives 1.5.
  info.normalizedTime = state.length > 0.0f ? m_StateTime / state.length : 1.0f;
  return info;
}

// Answering true for a trigger also clears it, so call this only when the transition will be taken
// if it holds.
bool Animator::ConditionHolds(const AnimatorTransition& transition, bool stateEnded) {
  if (transition.mode == AnimatorConditionMode::AfterEnd) return stateEnded;
  const int index = [&] {
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
      if (m_Parameters[i].name == transition.parameter) return static_cast<int>(i);
    return -1;
  }();
  // A parameter that was never set satisfies only IfNot. Even Equals with 0 fails until something
  // sets the name.
  if (index < 0) return transition.mode == AnimatorConditionMode::IfNot;
  Parameter& p = m_Parameters[static_cast<std::size_t>(index)];
  const bool isInt = p.type == ParameterType::Int;
  // Integer parameters hold whole numbers, so the configured value is rounded to match: 2.6
  // compares as 3. Other types compare with the value as written.
  const float value = isInt ? std::round(transition.value) : transition.value;
  switch (transition.mode) {
    case AnimatorConditionMode::Trigger:
      if (p.type != ParameterType::Trigger || p.value == 0.0f) return false;
      p.value = 0.0f;  // consumed
      return true;
    case AnimatorConditionMode::Equals: return p.value == value;
    case AnimatorConditionMode::NotEqual: return p.value != value;
    case AnimatorConditionMode::Greater: return p.value > value;
    case AnimatorConditionMode::Less: return p.value < value;
    case AnimatorConditionMode::If: return p.value != 0.0f;
    case AnimatorConditionMode::IfNot: return p.value == 0.0f;
    case AnimatorConditionMode::AfterEnd: return stateEnded;
  }
  return false;
}

// The order is time, pose, transitions, then the state's own next. Without a current state nothing
// happens.
void Animator::Tick(float deltaTime, float unscaledDeltaTime) {
  if (m_State < 0 || m_State >= static_cast<int>(states.size())) return;
  const AnimatorStateDefinition& state = states[static_cast<std::size_t>(m_State)];
  m_StateTime += (unscaledTime ? unscaledDeltaTime : deltaTime) * speed;
  bool ended = false;
  // A looping state with length 0.5 at time 0.6 wraps to 0.1 and never reports an end, so AfterEnd
  // does not fire from it. A looping state of length 0 takes the other branch and can end.
  if (state.loop && state.length > 0.0f) m_StateTime = std::fmod(m_StateTime, state.length);
  else ended = m_StateTime >= state.length;
  // Sampling before the transitions lets an ending state write its final pose before the next
  // state writes its first.
  SampleClip();

  const std::string_view current = state.name;
  for (const AnimatorTransition& transition : transitions) {
    if (!transition.from.empty() && transition.from != current) continue;
    const int target = FindState(transition.to);
    // The target is checked before the condition, so a transition that leads nowhere does not use
    // up a trigger.
    if (target < 0) continue;
    // A condition that stays true must not restart the state it leads to every frame.
    if (target == m_State && transition.mode != AnimatorConditionMode::Trigger) continue;
    if (!ConditionHolds(transition, ended)) continue;
    // The new state starts at 0; time by which the old state overran its end is not carried over.
    Enter(target, 0.0f);
    return;
  }
  // Reached only when no transition was taken, so transitions win over next. A next that names the
  // state itself replays it.
  if (ended && !state.next.empty()) {
    const int next = FindState(state.next);
    if (next >= 0) Enter(next, 0.0f);
  }
}

// Clip length and loop flag are copied into the states before Enter, which needs the length to
// turn a normalized time into seconds. They replace the configured values.
void Animator::Awake() {
  for (AnimatorStateDefinition& state : states)
    if (const AnimationClipData* clip = state.clip.Get()) {
      state.length = clip->length;
      state.loop = clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong;
    }
  // With no states m_State stays -1 and Tick does nothing until Play creates one.
  if (states.empty()) return;
  int initial = defaultState.empty() ? 0 : FindState(defaultState);
  if (initial < 0) {
    Log::Warning("Animator \"{}\": default state \"{}\" is not one of its states", entity().name(), defaultState);
    // Falls back to the first state, so a misspelt default still leaves the animator running.
    initial = 0;
  }
  Enter(initial, 0.0f);
}

// The system keeps this animator's address, so OnDisable has to take it out again.
void Animator::OnEnable() {
  if (Engine* engine = entity().engine()) engine->GetOrAddSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  if (Engine* engine = entity().engine()) engine->GetOrAddSystem<AnimationSystem>().Remove(*this);
}

void Animator::Register(TypeRegistry& registry) {
  registry.Enum<AnimatorConditionMode>("AnimatorConditionMode", {{"Trigger", AnimatorConditionMode::Trigger},
                                                                 {"Equals", AnimatorConditionMode::Equals},
                                                                 {"NotEqual", AnimatorConditionMode::NotEqual},
                                                                 {"Greater", AnimatorConditionMode::Greater},
                                                                 {"Less", AnimatorConditionMode::Less},
                                                                 {"If", AnimatorConditionMode::If},
                                                                 {"IfNot", AnimatorConditionMode::IfNot},
                                                                 {"AfterEnd", AnimatorConditionMode::AfterEnd}});
  registry.Record<AnimatorStateDefinition>("AnimatorState")
      .Field("name", &AnimatorStateDefinition::name)
      .Field("length", &AnimatorStateDefinition::length)
      .Field("loop", &AnimatorStateDefinition::loop)
      .Field("next", &AnimatorStateDefinition::next)
      .Field("clip", &AnimatorStateDefinition::clip);
  registry.Record<AnimatorTransition>("AnimatorTransition")
      .Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("parameter", &AnimatorTransition::parameter)
      .Field("mode", &AnimatorTransition::mode)
      .Field("value", &AnimatorTransition::value);
  // The methods are registered through the ByName forms because those take a single string, such
  // as "AniIndex=3" for SetInteger.
  registry.Type<Animator>("Animator")
      .Base<Behaviour>()
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("defaultState", &Animator::defaultState)
      .Field("states", &Animator::states)
      .Field("transitions", &Animator::transitions)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName)
      .Method("SetInteger", &Animator::SetIntegerByName)
      .Method("SetBool", &Animator::SetBoolByName)
      .Method("Play", &Animator::PlayByName);
}

}  // namespace host

namespace host {
namespace {

// "AniIndex=3" → ("AniIndex", "3"); no '=' gives an empty value.
std::pair<std::string_view, std::string_view> SplitAssignment(std::string_view text) {
  // Only the first '=' splits, so "a=b=c" gives "a" and "b=c". Both views point into the caller's
  // text, which must outlive them.
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) return {text, {}};
  return {text.substr(0, equals), text.substr(equals + 1)};
}

}  // namespace

// A missing value sets 0. Text that std::stoi rejects is logged and leaves the parameter as it
// was.
void Animator::SetIntegerByName(std::string nameAndValue) {
  const auto [name, value] = SplitAssignment(nameAndValue);
  int number = 0;
  try {
    number = value.empty() ? 0 : std::stoi(std::string(value));
  } catch (const std::exception&) {
    Log::Warning("Animator \"{}\": \"{}\" is not a whole number for \"{}\"", entity().name(), value, name);
    return;
  }
  SetInteger(name, number);
}

void Animator::SetBoolByName(std::string nameAndValue) {
  const auto [name, value] = SplitAssignment(nameAndValue);
  // A bare name means true, as does "name=". Any value other than exactly "true" or "1", including
  // "True", means false.
  SetBool(name, value.empty() || value == "true" || value == "1");
}

}  // namespace host
