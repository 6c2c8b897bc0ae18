/*
 * Plays an entity's clips: Tick moves each playing state along, writes the pose through its
 * sampler and calls the methods named by the events it passed. States sit beside the clips by
 * index, and SyncStates brings them in line after the clip list has changed. Event handlers may
 * call back into the player, so each start, stop or time change raises the state's generation, and
 * code that has fired an event compares it before going on.
 */
#include "host/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "host/animation/animation_clip_data.h"
#include "host/animation/animation_system.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"

namespace host {
namespace {

// A huge step of a short looping clip fires its events at most this many cycles over.
constexpr int k_MaxCyclesPerStep = 16;

}  // namespace

const std::vector<ClipCurve>* AnimationClip::curves() const {
  const AnimationClipData* asset = data.Get();
  return asset ? &asset->curves : nullptr;
}

void AnimationClip::ApplyData() {
  const AnimationClipData* asset = data.Get();
  if (!asset) return;
  length = asset->length;
  wrapMode = asset->wrapMode;
  unscaledTime = asset->unscaledTime;
}

const std::vector<AnimationEvent>* AnimationClip::dataEvents() const {
  const AnimationClipData* asset = data.Get();
  return asset ? &asset->events : nullptr;
}

const AnimationClip& AnimationState::clip() const { return m_Owner->clips[static_cast<std::size_t>(m_Clip)]; }
const std::string& AnimationState::name() const { return clip().name; }
float AnimationState::length() const { return clip().length; }

void AnimationState::set_time(float seconds) {
  m_Time = std::max(seconds, 0.0f);
  // An event exactly at the new time counts as passed: after a move to 0.5, the next step covers
  // times above 0.5. The pose follows at that step, not here.
  m_FireFromStart = false;
  ++m_Generation;
}

float AnimationState::normalizedTime() const {
  const float len = length();
  return len > 0.0f ? m_Time / len : 1.0f;
}

void AnimationState::set_normalizedTime(float fraction) { set_time(fraction * length()); }

int Animation::FindClip(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animation::SyncStates() {
  // Growing may move the states in memory, so a pointer from operator[] holds only until clips are
  // added.
  if (m_States.size() != clips.size()) m_States.resize(clips.size());
  for (std::size_t i = 0; i < m_States.size(); ++i) {
    m_States[i].m_Owner = this;
    // Only a new state, whose index is still -1, differs here. It takes the clip's wrap mode this
    // once, so a later set_wrapMode survives the syncs of the following frames.
    if (m_States[i].m_Clip != static_cast<int>(i)) {
      m_States[i].m_Clip = static_cast<int>(i);
      m_States[i].m_WrapMode = clips[i].wrapMode;
    }
  }
}

void Animation::AddClip(const AnimationClip& newClip) {
  const int existing = FindClip(newClip.name);
  if (existing >= 0) clips[static_cast<std::size_t>(existing)] = newClip;
  else clips.push_back(newClip);
  const std::size_t index = existing >= 0 ? static_cast<std::size_t>(existing) : clips.size() - 1;
  clips[index].ApplyData();
  SyncStates();
  if (existing >= 0) {
    AnimationState& state = m_States[index];
    state.m_WrapMode = clips[index].wrapMode;
    // The old clip's curves may be gone: rebind a playing state to the new ones.
    if (state.m_Playing) state.m_Sampler.Bind(entity(), clips[index].curves());
  }
}

bool Animation::Play() {
  if (clip.empty()) return false;
  return Play(clip);
}

bool Animation::Play(std::string_view clipName) {
  SyncStates();
  const int index = FindClip(clipName);
  m_Calls.Add({AnimationCallKind::Play, index});
  if (index < 0) {
    Log::Warning("Animation \"{}\": no clip named \"{}\"", entity().name(), clipName);
    return false;
  }
  for (std::size_t i = 0; i < m_States.size(); ++i)
    if (static_cast<int>(i) != index && m_States[i].m_Playing) StopState(m_States[i]);
  AnimationState& state = m_States[static_cast<std::size_t>(index)];
  if (state.m_Playing) return true;  // a clip that is playing carries on
  StartState(state);
  return true;
}

// Rewinds the state and shows its first pose. Speed and wrap mode are left alone, so what a caller
// set on the state carries over to later plays.
void Animation::StartState(AnimationState& state) {
  state.m_Playing = true;
  state.m_Time = 0.0f;
  state.m_Reverse = false;
  state.m_FireFromStart = true;
  ++state.m_Generation;
  const std::size_t index = static_cast<std::size_t>(state.m_Clip);
  state.m_Sampler.Bind(entity(), clips[index].curves());
  SampleState(state, index);
}

// Times past the length are cut to it. On the way back the time is mirrored: 0.5 into a clip of 2
// seconds samples at 1.5.
void Animation::SampleState(AnimationState& state, std::size_t clipIndex) const {
  if (!state.m_Sampler.bound()) return;
  const float length = std::max(clips[clipIndex].length, 0.0f);
  const float t = std::min(state.m_Time, length);
  state.m_Sampler.Sample(state.m_Reverse ? length - t : t);
}

// The generation goes up even for a state that was idle, so that a handler's Stop also ends the
// event loop of a clip that has just reached its end.
void Animation::StopState(AnimationState& state) {
  state.m_Playing = false;
  state.m_Time = 0.0f;
  state.m_FireFromStart = false;
  ++state.m_Generation;
}

void Animation::Stop() {
  SyncStates();
  m_Calls.Add({AnimationCallKind::Stop, -1});
  for (AnimationState& state : m_States) StopState(state);
}

void Animation::Stop(std::string_view clipName) {
  SyncStates();
  const int index = FindClip(clipName);
  m_Calls.Add({AnimationCallKind::Stop, index});
  if (index >= 0) StopState(m_States[static_cast<std::size_t>(index)]);
}

bool Animation::isPlaying() const {
  return std::any_of(m_States.begin(), m_States.end(), [](const AnimationState& s) { return s.m_Playing; });
}

bool Animation::IsPlaying(std::string_view clipName) const {
  const int index = FindClip(clipName);
  return index >= 0 && index < static_cast<int>(m_States.size()) && m_States[static_cast<std::size_t>(index)].m_Playing;
}

AnimationState* Animation::operator[](std::string_view clipName) {
  SyncStates();
  const int index = FindClip(clipName);
  return index < 0 ? nullptr : &m_States[static_cast<std::size_t>(index)];
}

const AnimationState* Animation::operator[](std::string_view clipName) const {
  const int index = FindClip(clipName);
  if (index < 0 || index >= static_cast<int>(m_States.size())) return nullptr;
  return &m_States[static_cast<std::size_t>(index)];
}

void Animation::Tick(float deltaTime, float unscaledDeltaTime) {
  SyncStates();
  for (std::size_t i = 0; i < m_States.size(); ++i) {
    AnimationState& state = m_States[i];
    if (!state.m_Playing) continue;
    const int index = static_cast<int>(i);
    const float length = std::max(clips[i].length, 0.0f);
    float from = state.m_Time;
    float to = from + (clips[i].unscaledTime ? unscaledDeltaTime : deltaTime) * state.speed;
    bool includeFrom = state.m_FireFromStart;
    state.m_FireFromStart = false;
    const std::uint32_t generation = state.m_Generation;

    // A clip without length is handled here whatever its wrap mode, as the looping code below
    // would pass 0 to fmod as the divisor. With time moving forward it stops in its first step,
    // unless it is ClampForever.
    if (state.m_WrapMode == WrapMode::Once || state.m_WrapMode == WrapMode::ClampForever || length <= 0.0f) {
      const bool ends = to >= length;
      const float until = std::min(to, length);
      // The pose and the new time are set before the callbacks run, so a callback reads where
      // playback is (and an end event sees the last pose).
      state.m_Time = until;
      SampleState(state, i);
      if (ends && state.m_WrapMode != WrapMode::ClampForever) {
        // Stopped before its last events fire, so that a handler calling Play starts the clip
        // afresh; Play leaves a state that is still playing as it is. FireEvents reads the
        // generation after this, so the stop does not silence those events.
        StopState(state);
      } else {
        state.m_Time = until;
      }
      // A ClampForever clip of 1 second resting at its end covers (1, 1] from then on. That range
      // is empty, so the end events do not fire again.
      FireEvents(index, from, until, includeFrom);
      continue;
    }

    // Looping (and ping-pong, which times its events the same way).
    int cycles = 0;
    // With length 1, a step from 0.75 to 2.25 fires (0.75, 1], then [0, 1], and leaves 0.25, for
    // which [0, 0.25] fires after the loop. From the second range on the start is included, as
    // time 0 belongs to the new cycle.
    while (to >= length && cycles < k_MaxCyclesPerStep) {
      state.m_Time = 0.0f;
      if (state.m_WrapMode == WrapMode::PingPong) state.m_Reverse = !state.m_Reverse;
      if (!FireEvents(index, from, length, includeFrom) || state.m_Generation != generation) break;
      from = 0.0f;
      to -= length;
      includeFrom = true;
      ++cycles;
    }
    // A handler stopped, restarted or moved the clip: its new time must not be overwritten with
    // what this step worked out.
    if (state.m_Generation != generation || !state.m_Playing) continue;
    // Cycles beyond the cap are dropped with their events. With length 0.5 and a step from 0 to
    // 20.25, 16 cycles leave 12.25, and the remainder is 0.25.
    to = std::fmod(std::max(to, 0.0f), length);
    state.m_Time = to;
    SampleState(state, i);
    FireEvents(index, from, to, includeFrom);
  }
}

bool Animation::FireEvents(int clipIndex, float from, float to, bool includeFrom) {
  const std::size_t index = static_cast<std::size_t>(clipIndex);
  const std::uint32_t generation = m_States[index].m_Generation;
  // Callbacks may change the clip list; events are read by index and the loop stops when the
  // clip was restarted, stopped or moved by one of them.
  auto inside = [&](float t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
  for (std::size_t e = 0; index < clips.size() && e < clips[index].events.size(); ++e) {
    if (!inside(clips[index].events[e].time)) continue;
    // A copy, as the handler may change the list the event lives in.
    const AnimationEvent event = clips[index].events[e];
    FireEvent(clips[index], event);
    if (index >= m_States.size() || m_States[index].m_Generation != generation) return false;
  }
  // The asset's events: the asset is shared and never changed by a callback, so it is read in place.
  const AnimationClipData* asset = index < clips.size() ? clips[index].data.Get() : nullptr;
  for (std::size_t e = 0; asset && e < asset->events.size(); ++e) {
    if (!inside(asset->events[e].time)) continue;
    FireEvent(clips[index], asset->events[e]);
    if (index >= m_States.size() || m_States[index].m_Generation != generation) return false;
  }
  return true;
}

void Animation::FireEvent(const AnimationClip& firedClip, const AnimationEvent& event) {
  const TypeRegistry& registry = TypeRegistry::Global();
  bool received = false;
  Entity& owner = entity();
  for (std::size_t c = 0; c < owner.components().size(); ++c) {
    Component* component = owner.components()[c].get();
    const TypeInfo* type = registry.TypeOf(*component);
    if (!type || !type->fromObject) continue;
    void* self = type->fromObject(component);
    const MethodInfo* method = type->FindMethod(event.functionName, self);
    if (!method) continue;
    received = true;
    // A float parameter of 0 cannot be told from an unset one, so the integer goes out instead: a
    // float of 0 and an integer of 7 send 7.
    Value argument;
    if (!event.stringParameter.empty()) argument = event.stringParameter;
    else if (event.floatParameter != 0.0f) argument = event.floatParameter;
    else argument = event.intParameter;
    // One captured reference keeps the callable inside std::function's own storage: firing an
    // event allocates nothing.
    const struct {
      const MethodInfo* method;
      void* self;
      const Value* argument;
    } call{method, self, &argument};
    DispatchGuarded(component, "animation event", [&call] {
      call.method->invoke(call.self, call.method->parameterCount == 0 ? std::span<const Value>()
                                                                      : std::span<const Value>(call.argument, 1));
    });
  }
  if (received) return;
  // Two events of one clip that name the same method share a key, and so one warning. Each player
  // keeps its own list.
  std::string key = firedClip.name + "/" + event.functionName;
  if (std::find(m_WarnedEvents.begin(), m_WarnedEvents.end(), key) != m_WarnedEvents.end()) return;
  Log::Warning("Animation \"{}\": event \"{}\" of clip \"{}\" has no receiver", owner.name(), event.functionName,
               firedClip.name);
  m_WarnedEvents.push_back(std::move(key));
}

void Animation::Awake() {
  // Must come before SyncStates, which copies the wrap mode only when it sets up a new state and
  // would otherwise keep the value from before the asset's was applied.
  for (AnimationClip& c : clips) c.ApplyData();
  SyncStates();
}

void Animation::OnEnable() {
  if (Engine* engine = entity().engine()) engine->GetOrAddSystem<AnimationSystem>().Add(*this);
  if (playAutomatically && !clip.empty()) {
    const int index = FindClip(clip);
    // Goes past Play, so no call is recorded and an unknown default clip is passed over without a
    // warning. The states must exist by now; Awake makes them.
    if (index >= 0) StartState(m_States[static_cast<std::size_t>(index)]);
  }
}

void Animation::OnDisable() {
  if (Engine* engine = entity().engine()) engine->GetOrAddSystem<AnimationSystem>().Remove(*this);
  // Playback does not resume on enabling: the default clip starts again at 0 if playAutomatically
  // is set. No Stop call is recorded here.
  for (AnimationState& state : m_States) StopState(state);
}

void Animation::Register(TypeRegistry& registry) {
  registry.Enum<WrapMode>("WrapMode", {{"Once", WrapMode::Once},
                                       {"Loop", WrapMode::Loop},
                                       {"PingPong", WrapMode::PingPong},
                                       {"ClampForever", WrapMode::ClampForever}});
  registry.Record<AnimationEvent>("AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
  registry.Record<AnimationClip>("AnimationClip")
      .Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Field("unscaledTime", &AnimationClip::unscaledTime)
      .Field("events", &AnimationClip::events)
      .Field("data", &AnimationClip::data);
  // Play and Stop are overloaded, so wrappers with a single signature are bound under the public
  // names.
  registry.Type<Animation>("Animation")
      .Base<Behaviour>()
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("clips", &Animation::clips)
      .Method("Play", &Animation::PlayByName)
      .Method("Stop", &Animation::StopAll);
}

}  // namespace host
