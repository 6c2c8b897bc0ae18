#pragma once
// AudioListener: where the player's ears are (usually on the main camera). Its static volume and
// pause apply to every sound of the current engine.

#include "host/core/behaviour.h"

namespace host {

class TypeRegistry;

class AudioListener : public Behaviour {
 public:
  static float volume();
  static void set_volume(float volume);  // 0..1, clamped
  static bool pause();
  static void set_pause(bool paused);
  // The enabled listener of the current engine (the last one enabled), or null.
  static AudioListener* current();

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& registry);
};

}  // namespace host
