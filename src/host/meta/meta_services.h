#pragma once
// MetaServices: the frame hook of the platform services that work while the game runs — it posts
// the reminders that fall due (LocalNotifications::DeliverDue) every frame. One lives on a
// persistent entity ("PlatformServices") made by Ensure(); the first frame after a start posts the
// reminders missed while the game was closed.

#include "host/core/behaviour.h"

namespace host {

class Engine;

class MetaServices : public Behaviour {
 public:
  static constexpr const char* k_EntityName = "PlatformServices";
  static MetaServices& Ensure(Engine& engine);

  void Update() override;
  void OnDestroy() override;

 private:
  static inline MetaServices* s_Instance = nullptr;  // cleared when destroyed with its engine
};

}  // namespace host
