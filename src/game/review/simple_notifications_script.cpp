/*
 * Prepares local notifications and schedules one reminder each time the behaviour starts. Start
 * runs the steps in order: services, permission, channel, then the reminder, which refers to the
 * channel by its id.
 */
#include "game/review/simple_notifications_script.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/meta/local_notifications.h"
#include "host/meta/meta_clock.h"
#include "host/meta/meta_services.h"
#include "host/platform/application.h"

void SimpleNotificationsScript::Register(host::TypeRegistry& registry) {
  registry.Type<SimpleNotificationsScript>("SimpleNotificationsScript").Base<host::Behaviour>();
}

void SimpleNotificationsScript::Start() {
  if (host::Engine* engine = entity().engine()) host::MetaServices::Ensure(*engine);
  RequestAuthorization();
  RegisterNotificationsChannel();
  SendNotifications(std::string(host::Application::productName()), k_ReminderText, k_ReminderSeconds);
}

void SimpleNotificationsScript::RequestAuthorization() {
  // The flag is static, so it is shared by all instances and outlives a scene change within the
  // same run.
  if (host::LocalNotifications::permission() == host::NotificationPermission::Granted || s_AskedThisRun) return;
  host::Engine* engine = entity().engine();
  if (engine == nullptr) return;
  // Set only once an engine has been found, so a call without one does not use up the run's single
  // request.
  s_AskedThisRun = true;
  host::LocalNotifications::RequestPermission(*engine);
}

void SimpleNotificationsScript::RegisterNotificationsChannel() {
  host::LocalNotifications::RegisterChannel(
      {.id = k_ChannelId, .name = "Default Channel", .description = "Generic notifications", .importance = 3});
}

void SimpleNotificationsScript::SendNotifications(const std::string& title, const std::string& bodyText,
                                                  int fireTimeInSeconds) {
  // The delay becomes a point in time counted from the meta clock's present; 86400 seconds puts it
  // 24 hours ahead.
  host::LocalNotifications::Schedule(title, bodyText, host::meta::Now() + std::chrono::seconds(fireTimeInSeconds),
                                     k_ChannelId);
}
