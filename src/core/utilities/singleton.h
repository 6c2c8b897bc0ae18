#pragma once
// Singleton<T>: one globally reachable live behaviour of type T. The first instance wins: a later
// one destroys its own entity in Awake and never becomes `instance`. A destroyed instance counts as
// absent. PersistentSingleton<T> also keeps its entity alive across scene loads.
// Derived behaviours that override Awake or OnDestroy call these base steps.

#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/ref.h"

namespace Core::Utilities {

template <typename T>
class Singleton : public host::Behaviour {
 public:
  static T* instance() { return s_Instance.Get(); }
  static bool instanceExists() { return s_Instance.Get() != nullptr; }

  void Awake() override {
    if (instanceExists()) {
      host::Destroy(&entity());
      return;
    }
    s_Instance = static_cast<T*>(this);
  }

  void OnDestroy() override {
    if (s_Instance.Get() == static_cast<T*>(this)) s_Instance = nullptr;
  }

 protected:
  static void set_instance(T* value) { s_Instance = value; }

 private:
  static inline host::Ref<T> s_Instance;
};

template <typename T>
class PersistentSingleton : public Singleton<T> {
 public:
  void Awake() override {
    Singleton<T>::Awake();
    // A rejected duplicate is marked too; it is already scheduled for destruction.
    if (host::Engine* engine = this->entity().engine()) engine->MarkSurviveSceneLoads(this->entity());
  }
};

}  // namespace Core::Utilities
