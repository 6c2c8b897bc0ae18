#pragma once
// SimpleNotificationsScript: before its first frame asks for the notification permission (once
// per run while not granted), registers the reminder channel and schedules the daily-rewards
// reminder 24 hours ahead. Every start schedules one more; earlier ones stay. It also makes sure
// the platform services run, so reminders due while the game runs (or missed while it was closed)
// are posted.

#include <string>

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

class SimpleNotificationsScript : public host::Behaviour {
 public:
  static constexpr const char* k_ChannelId = "default_channel";
  static constexpr const char* k_ReminderText = "It is time to collect your daily rewards.";
  static constexpr int k_ReminderSeconds = 86400;

  static void Register(host::TypeRegistry& registry);

  void RequestAuthorization();
  void RegisterNotificationsChannel();
  void SendNotifications(const std::string& title, const std::string& bodyText, int fireTimeInSeconds);

  void Start() override;

 private:
  static inline bool s_AskedThisRun = false;
};
