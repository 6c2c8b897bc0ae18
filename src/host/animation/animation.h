#pragma once
// Animation: the legacy clip player — named clips with a length, played one at a time (playing a
// clip stops the others), and animation events that call a method by name on the behaviours of the
// same entity when playback passes their time (BuildInfoUI's ShowEnd at the end of its show clip).
//
// Timing: the animation system steps every enabled player once per frame after Update, on game
// time. An event at time t fires in the step whose time range (previous, current] contains t, and
// an event at 0 fires in the first step after Play. A clip with WrapMode::Once stops at its end
// (its events at the end fire first); ClampForever holds its last frame and stays playing; Loop
// starts again and fires its events every cycle. Setting a clip's time or normalised time moves
// playback without firing the events in between. A clip of length 0 is at its end at once
// (normalised time 1).
//
// Events look the method up through the type registry on every component of the entity (an
// animation event's parameter goes to methods with one parameter); an event no component answers
// is logged as a warning once per clip and event.
//
// Curves: a clip whose `data` names an AnimationClipData asset takes its length, wrap mode, clock,
// events (fired after its own within a step) and curves from it. While it plays, every step writes the curves' values at
// the clip's time into the entities and widgets they name (PingPong runs them backwards every other
// cycle); Play writes the values at time 0 at once, so a page shown this frame starts from its first
// pose. A stopped clip leaves its last values in place. A clip on unscaled time (`unscaledTime`)
// steps by the unscaled frame time: it moves while the time scale is 0.
//
// Recording: the last Play/Stop calls with the clip names, for tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/animation/clip_sampler.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/render/recorded_calls.h"

namespace host {

class Animation;
class AnimationClipData;
struct ClipCurve;
class TypeRegistry;

enum class WrapMode : std::uint8_t { Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  // The argument for a one-parameter method: the string when set, else the float when non-zero,
  // else the integer.
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  bool unscaledTime = false;  // steps on the unscaled clock
  std::vector<AnimationEvent> events;
  Ref<AnimationClipData> data;  // the authored clip: length, wrap mode, clock, events and curves

  // The curves and events of `data`, or null.
  const std::vector<ClipCurve>* curves() const;
  const std::vector<AnimationEvent>* dataEvents() const;
  // Takes length, wrap mode and clock from `data` (on waking and when added).
  void ApplyData();
};

// The playback state of one clip (Animation::operator[]).
class AnimationState {
 public:
  const std::string& name() const;
  float length() const;
  float time() const { return m_Time; }
  void set_time(float seconds);
  float normalizedTime() const;
  void set_normalizedTime(float fraction);
  bool enabled() const { return m_Playing; }
  WrapMode wrapMode() const { return m_WrapMode; }
  void set_wrapMode(WrapMode mode) { m_WrapMode = mode; }

  float speed = 1.0f;

 private:
  friend class Animation;
  const AnimationClip& clip() const;

  const Animation* m_Owner = nullptr;
  int m_Clip = -1;  // index into the owner's clips
  WrapMode m_WrapMode = WrapMode::Once;
  float m_Time = 0.0f;
  bool m_FireFromStart = false;  // the next step also fires events at exactly its start time
  bool m_Playing = false;
  bool m_Reverse = false;  // a PingPong clip on its way back
  std::uint32_t m_Generation = 0;  // changes on Play, Stop and time changes: events stop firing
  ClipSampler m_Sampler;           // bound when the clip starts
};

enum class AnimationCallKind : std::uint8_t { Play, Stop };
struct AnimationCall {
  AnimationCallKind kind = AnimationCallKind::Play;
  int clip = -1;  // index into clips, -1 for "all" / unknown
};

class Animation : public Behaviour {
 public:
  // Plays the default clip (`clip`); false when there is none.
  bool Play();
  // Plays the named clip from its start, stopping the others; false (logged) for an unknown name.
  bool Play(std::string_view clipName);
  void Stop();
  void Stop(std::string_view clipName);
  bool isPlaying() const;
  bool IsPlaying(std::string_view clipName) const;
  // The state of a clip, or null for an unknown name.
  AnimationState* operator[](std::string_view clipName);
  const AnimationState* operator[](std::string_view clipName) const;
  int GetClipCount() const { return static_cast<int>(clips.size()); }
  // Adds a clip made in code (replacing one of the same name).
  void AddClip(const AnimationClip& clip);

  // Steps playback, writes the curves and fires events (the animation system calls it every frame
  // with the scaled and the unscaled frame time).
  void Tick(float deltaTime, float unscaledDeltaTime);
  void Tick(float deltaTime) { Tick(deltaTime, deltaTime); }

  std::string clip;  // the default clip's name
  bool playAutomatically = true;
  std::vector<AnimationClip> clips;

  const RecordedCalls<AnimationCall>& calls() const { return m_Calls; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& registry);

 private:
  friend class AnimationSystem;
  int FindClip(std::string_view name) const;
  void SyncStates();
  // For configured events: the named clip, or the default clip when the name is empty.
  bool PlayByName(std::string clipName) { return clipName.empty() ? Play() : Play(clipName); }
  void StopAll() { Stop(); }

  // Fires the clip's events with times in (from, to] (or [from, to] with includeFrom); false when a
  // callback restarted or stopped the clip.
  bool FireEvents(int clipIndex, float from, float to, bool includeFrom);
  void FireEvent(const AnimationClip& clip, const AnimationEvent& event);
  void StopState(AnimationState& state);
  void StartState(AnimationState& state);
  void SampleState(AnimationState& state, std::size_t clipIndex) const;

  std::vector<AnimationState> m_States;  // one per clip, same order
  std::vector<std::string> m_WarnedEvents;
  RecordedCalls<AnimationCall> m_Calls;
  int m_SystemIndex = -1;
};

}  // namespace host
