/*
 * Routes reminders to the desktop through libnotify. InstallDesktopNotifications looks for a
 * session bus, then initialises libnotify, and only then registers Post, so a failure at either
 * check leaves the current poster in place. Post turns each reminder it is given into one
 * notification and reports whether it was shown.
 */
#include "client/platform/desktop_notifications.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <libnotify/notify.h>

#include "host/core/log.h"
#include "host/meta/local_notifications.h"
#include "host/platform/application.h"

namespace client {
namespace {

// Without a bus address in the environment, looks for the socket itself: a runtime directory of
// /run/user/1000 means /run/user/1000/bus. The error_code overload makes a failed lookup count as
// absent instead of throwing.
bool HasSessionBus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime != nullptr && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// No channel counts as importance 3, which is normal urgency.
NotifyUrgency UrgencyOf(const host::NotificationChannel* channel) {
  const int importance = channel != nullptr ? channel->importance : 3;
  if (importance >= 4) return NOTIFY_URGENCY_CRITICAL;
  if (importance <= 2) return NOTIFY_URGENCY_LOW;
  return NOTIFY_URGENCY_NORMAL;
}

bool Post(const host::ScheduledNotification& reminder, const host::NotificationChannel* channel) {
  NotifyNotification* notification = notify_notification_new(reminder.title.c_str(), reminder.body.c_str(), nullptr);
  notify_notification_set_urgency(notification, UrgencyOf(channel));
  if (channel != nullptr) notify_notification_set_category(notification, channel->id.c_str());
  GError* error = nullptr;
  const bool shown = notify_notification_show(notification, &error) != FALSE;
  if (!shown) {
    host::Log::Warning("[UI] Reminder {} could not be shown by the desktop: {}", reminder.id,
                       error != nullptr ? error->message : "unknown error");
  } else {
    host::Log::Info("[UI] Reminder {} shown: {}: {}", reminder.id, reminder.title, reminder.body);
  }
  // GLib sets the error only on failure and the caller must free it; the notification is ours to
  // release whether or not it was shown.
  if (error != nullptr) g_error_free(error);
  g_object_unref(G_OBJECT(notification));
  return shown;
}

}  // namespace

bool InstallDesktopNotifications() {
  if (!HasSessionBus()) {
    host::Log::Info("[UI] No desktop session bus: reminders are logged instead of shown");
    return false;
  }
  static const std::string appName(host::Application::productName());
  if (!notify_is_initted() && !notify_init(appName.c_str())) {
    host::Log::Warning("[UI] The desktop notification service cannot be reached: reminders are logged instead of shown");
    return false;
  }
  host::LocalNotifications::SetPoster(&Post);
  return true;
}

}  // namespace client
