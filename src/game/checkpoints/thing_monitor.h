#pragma once
// ThingMonitor: the HUD's checkpoint and star counters and the level countdown. It runs no timers
// of its own kind: the countdown is one delayed call per second of game time (frozen while the
// time scale is 0, skipped while `pause` is set).
//
// Every frame a change of the checkpoint count refreshes its label, and a count of 0 raises AllDead
// unless the time has already run out; the star label follows the star set the same way. The
// counts start at -1, so the first frame always writes both labels. When the time runs out with
// checkpoints left, timeCompleted is raised once and the countdown stops. The remaining time reads
// "<minutes>m <seconds>s " (each piece ends in a blank).

#include <string>

#include "core/utilities/timed_behaviour.h"
#include "host/content/configured_event.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Text;
}  // namespace host

class ThingRuntimeSet;
class StarsRuntimeSet;

class ThingMonitor : public Core::Utilities::TimedBehaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  host::Ref<ThingRuntimeSet> Set;
  host::Ref<StarsRuntimeSet> StarSet;
  host::ConfiguredEvent<> AllDead;
  host::Ref<host::Text> CheckpointsText;
  host::Ref<host::Text> StarsText;
  host::Ref<host::Text> TimeText;
  host::ConfiguredEvent<> timeCompleted;
  int levelTime = 60;  // seconds

  // Run time
  int previousCount = -1;
  int previousCountStars = -1;
  int totalSeconds = 0;
  bool gameOver = false;
  bool pause = false;

  // For a configured event: toggles `pause`.
  void Pause();
  void UpdateText();
  void UpdateStarsText();

  // The remaining-time text for `seconds` left.
  static std::string FormatRemaining(int seconds);

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Overridable operations, in slot order after those of TimedBehaviour.
  virtual void Init();
  virtual void TimeElapsed();

 private:
  void SecondElapsed();
  int CheckpointCount() const;
  int StarCount() const;
};
