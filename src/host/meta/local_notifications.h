#pragma once
// LocalNotifications: the desktop stand-in for the phone's local-notification service.
//  - Permission: asked through a PlatformDialog ("Allow" / "Don't allow") while not granted; the
//    answer is kept in the preferences store under k_PermissionKey (1 allowed, 0 not).
//  - Channels: registered per run, by identifier; importance on the service's scale 0 (none) .. 4.
//  - Scheduled reminders are kept in `notifications.json` in the data directory, written
//    atomically at every change, so they outlive the process. Each is posted once when due: while
//    the game runs (MetaServices checks every frame, one comparison with the earliest) or, missed
//    while the game was closed, at the next start. Without the permission a due reminder is dropped
//    (logged), as a phone would not show it.
//  - Posting goes through the poster: the desktop client installs one that speaks to the desktop's
//    notification service; without one (headless, tests) reminders are recorded and logged instead.
// A notifications file that cannot be read is kept as `notifications.json.bad` and the service
// starts empty. Main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

class Engine;

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  // default
};

struct ScheduledNotification {
  std::int64_t id = 0;
  std::string title, body, channel;
  std::chrono::system_clock::time_point fireTime;
};

enum class NotificationPermission { NotAsked, Granted, Denied };

class LocalNotifications {
 public:
  static constexpr const char* k_PermissionKey = "NotificationsPermission";
  static constexpr const char* k_FileName = "notifications.json";
  static constexpr const char* k_PermissionTitle = "Allow notifications?";
  static constexpr const char* k_PermissionMessage = "Drakeward would like to remind you when your rewards are ready.";

  // Posts one notification; false when it could not be shown.
  using Poster = std::function<bool(const ScheduledNotification& notification, const NotificationChannel* channel)>;

  static NotificationPermission permission();
  // Shows the permission dialog unless already granted; `answered` hears the answer (at once when
  // granted).
  static void RequestPermission(Engine& engine, std::function<void(bool granted)> answered = {});

  static void RegisterChannel(NotificationChannel channel);
  static const NotificationChannel* FindChannel(const std::string& id);

  // Stores a reminder; returns its id (0 when it could not be stored: logged).
  static std::int64_t Schedule(std::string title, std::string body, std::chrono::system_clock::time_point fireTime,
                               std::string channel);
  // The reminders not yet posted, by fire time.
  static std::vector<ScheduledNotification> scheduled();
  // Posts (or drops) every reminder due by now; returns how many were posted. Cheap when none is due.
  static int DeliverDue();

  static void SetPoster(Poster poster);
  // What was posted without a poster (headless runs, tests).
  static const std::vector<ScheduledNotification>& recorded();
  // Forgets the loaded state: the next use reads the data directory again (tests, a new data directory).
  static void Reset();

  struct State;  // the loaded service, private to the implementation

 private:
  static State& Loaded(bool followDataDirectory = true);
  static bool Write(State& state);
};

}  // namespace host
