/*
 * Keeps one component alive across scene loads, whose frame update delivers the due reminders.
 */
#include "host/meta/meta_services.h"

#include "host/core/engine.h"
#include "host/meta/local_notifications.h"

namespace host {

MetaServices& MetaServices::Ensure(Engine& engine) {
  if (s_Instance != nullptr && s_Instance->entity().engine() == &engine) return *s_Instance;
  LocalNotifications::scheduled();  // loads the reminders of the data directory now
  Entity& e = engine.CreateEntity(k_EntityName);
  engine.MarkSurviveSceneLoads(e);
  s_Instance = &e.AddComponent<MetaServices>();
  return *s_Instance;
}

void MetaServices::Update() { LocalNotifications::DeliverDue(); }

void MetaServices::OnDestroy() {
  // An instance already replaced for another engine must not clear its successor's pointer.
  if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace host
