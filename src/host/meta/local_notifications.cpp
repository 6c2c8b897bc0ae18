/*
 * Holds timed reminders in one process-wide state, mirrored to a JSON file, and hands them over
 * when their time comes. The file is read on first use; scheduling adds an entry and writes the
 * list back. Delivery is meant to be polled: it takes due entries off the front of the sorted
 * list, writes what remains, then gives each to the installed poster or, without one, logs and
 * records it. Permission lives apart in the preferences and is checked at delivery, not when
 * scheduling.
 */
#include "host/meta/local_notifications.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/meta/meta_clock.h"
#include "host/meta/platform_dialog.h"
#include "host/platform/application.h"
#include "host/platform/atomic_file.h"
#include "host/platform/backup_files.h"
#include "host/platform/regular_file.h"
#include "host/prefs/player_prefs.h"

namespace host {

// Only nextId and pending reach the file. Channels, recorded reminders and the poster live in
// memory, so channels have to be registered again in each process.
struct LocalNotifications::State {
  std::filesystem::path file;
  bool loaded = false;
  bool writable = true;
  // Ids start at 1, which leaves 0 free as the failure result of Schedule().
  std::int64_t nextId = 1;
  std::vector<ScheduledNotification> pending;  // sorted by fire time
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> recorded;
  Poster poster;
};

namespace {

constexpr std::size_t k_MaxNotificationsFileBytes = 1 << 20;

// Hands out the pointer itself by reference so that Loaded() can install the object; it stays null
// until first use, which Reset() checks for.
LocalNotifications::State*& StatePointer() {
  static LocalNotifications::State* state = nullptr;
  return state;
}

void SortByFireTime(std::vector<ScheduledNotification>& pending) {
  // DeliverDue() looks only at the front, so every change that adds entries must sort again. The
  // stable sort keeps reminders with equal times in the order they were added.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.fireTime < b.fireTime; });
}

}  // namespace

// Passing false skips the comparison of data paths, so a state that is already loaded is returned
// as it is.
LocalNotifications::State& LocalNotifications::Loaded(bool followDataDirectory) {
  State*& state = StatePointer();
  if (state == nullptr) state = new State();  // outlives a static engine at exit
  // A new data directory (tests, --data-dir) holds reminders of its own.
  if (state->loaded && followDataDirectory && state->file != Application::persistentDataPath() / k_FileName) Reset();
  if (state->loaded) return *state;
  // Set before reading, so a missing or unreadable file is tried once and not again on every call.
  state->loaded = true;
  state->file = Application::persistentDataPath() / k_FileName;
  const FileReadResult read = ReadRegularFile(state->file, k_MaxNotificationsFileBytes);
  // No file is the normal first run: an empty list, with ids from 1.
  if (read.status == FileReadStatus::Missing) return *state;
  try {
    // Turns a failed read into an exception so that it shares the recovery below with malformed
    // JSON and absent fields.
    if (!read.ok()) throw std::runtime_error(read.error);
    const nlohmann::json json = nlohmann::json::parse(read.bytes);
    state->nextId = json.at("nextId").get<std::int64_t>();
    for (const nlohmann::json& item : json.at("notifications")) {
      state->pending.push_back({.id = item.at("id").get<std::int64_t>(),
                                .title = item.at("title").get<std::string>(),
                                .body = item.at("body").get<std::string>(),
                                .channel = item.at("channel").get<std::string>(),
                                .fireTime = meta::FromUnixSeconds(item.at("fireTime").get<std::int64_t>())});
      // Keeps new ids above those in the file: a stored nextId of 3 beside a reminder with id 7
      // becomes 8.
      state->nextId = std::max(state->nextId, state->pending.back().id + 1);
    }
    SortByFireTime(state->pending);
  } catch (const std::exception& error) {
    // Entries read before the bad one are dropped too, so a half-read list is never used.
    state->pending.clear();
    state->nextId = 1;
    const BackupResult backup = KeepBackup(state->file);
    // With a backup kept, the state stays writable and the next Write() may replace the damaged
    // file.
    if (backup.ok()) {
      Log::Error("{}: the scheduled reminders cannot be read ({}); kept as {}, starting with none", state->file.string(),
                 error.what(), backup.backup.string());
    } else {
      state->writable = false;  // never write over what could not be kept
      Log::Error("{}: the scheduled reminders cannot be read ({}) nor kept aside ({}); they are left as they are",
                 state->file.string(), error.what(), backup.error);
    }
  }
  return *state;
}

bool LocalNotifications::Write(State& state) {
  // Silent here, because Loaded() already logged the reason when it cleared the flag.
  if (!state.writable) return false;
  nlohmann::json items = nlohmann::json::array();
  for (const ScheduledNotification& n : state.pending)
    items.push_back({{"id", n.id}, {"title", n.title}, {"body", n.body}, {"channel", n.channel},
                     {"fireTime", meta::ToUnixSeconds(n.fireTime)}});
  const std::string text = nlohmann::json{{"nextId", state.nextId}, {"notifications", items}}.dump(1);
  std::string error;
  if (WriteFileAtomically(state.file, text.data(), text.size(), &error)) return true;
  Log::Error("{}: the scheduled reminders could not be saved: {}", state.file.string(), error);
  return false;
}

NotificationPermission LocalNotifications::permission() {
  // An absent key means the player has not answered yet, which differs from a stored 0, a refusal.
  if (!PlayerPrefs::HasKey(k_PermissionKey)) return NotificationPermission::NotAsked;
  return PlayerPrefs::GetInt(k_PermissionKey) != 0 ? NotificationPermission::Granted : NotificationPermission::Denied;
}

// The callback runs before this returns if permission was already granted, otherwise from the
// dialog's buttons. An earlier refusal does not stop the dialog from opening again. The callback
// may be empty.
void LocalNotifications::RequestPermission(Engine& engine, std::function<void(bool granted)> answered) {
  if (permission() == NotificationPermission::Granted) {
    if (answered) answered(true);
    return;
  }
  // Captures the callback by value, since the buttons are pressed after this function has
  // returned. The choice is saved before the callback runs, so permission() already gives the new
  // answer inside it.
  auto answer = [answered](bool granted) {
    PlayerPrefs::SetInt(k_PermissionKey, granted ? 1 : 0);
    PlayerPrefs::Save();
    Log::Info("[UI] Notifications {}", granted ? "allowed" : "not allowed");
    if (answered) answered(granted);
  };
  PlatformDialog::Open(engine, k_PermissionTitle, k_PermissionMessage,
                       {{"DontAllow", "Don't allow", [answer] { answer(false); }},
                        {"Allow", "Allow", [answer] { answer(true); }}});
}

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
  State& state = Loaded();
  for (NotificationChannel& existing : state.channels) {
    if (existing.id == channel.id) {
      // Registering a known id replaces the channel in place, so ids stay unique in the list.
      existing = std::move(channel);
      return;
    }
  }
  state.channels.push_back(std::move(channel));
}

const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) {
  for (const NotificationChannel& channel : Loaded().channels)
    if (channel.id == id) return &channel;
  return nullptr;
}

std::int64_t LocalNotifications::Schedule(std::string title, std::string body,
                                          std::chrono::system_clock::time_point fireTime, std::string channel) {
  State& state = Loaded();
  ScheduledNotification n{.id = state.nextId++, .title = std::move(title), .body = std::move(body),
                          .channel = std::move(channel), .fireTime = fireTime};
  // Copied out because the entry is moved into the list and sorting may then change its position.
  const std::int64_t id = n.id;
  state.pending.push_back(std::move(n));
  SortByFireTime(state.pending);
  if (!Write(state)) return 0;
  Log::Info("[UI] Reminder {} scheduled for {} (Unix time)", id, meta::ToUnixSeconds(fireTime));
  return id;
}

// Returns a copy, so changing it does not affect what is pending.
std::vector<ScheduledNotification> LocalNotifications::scheduled() { return Loaded().pending; }

int LocalNotifications::DeliverDue() {
  State& state = Loaded(false);  // every frame: the directory is followed by the other calls
  const auto now = meta::Now();
  // The front has the earliest time, so most polls end after one comparison.
  if (state.pending.empty() || state.pending.front().fireTime > now) return 0;
  std::vector<ScheduledNotification> due;
  // With fire times 10, 20 and 30 and now at 20, the first two move to due and 30 stays.
  while (!state.pending.empty() && state.pending.front().fireTime <= now) {
    due.push_back(std::move(state.pending.front()));
    state.pending.erase(state.pending.begin());
  }
  // Stored as delivered before posting: a crash while posting shows a reminder once at most.
  Write(state);
  const bool allowed = permission() == NotificationPermission::Granted;
  int posted = 0;
  for (const ScheduledNotification& n : due) {
    // These have already left the pending list, so a reminder that falls due without permission is
    // dropped, not held until permission is granted.
    if (!allowed) {
      Log::Info("[UI] Reminder {} not shown: notifications are not allowed", n.id);
      continue;
    }
    const NotificationChannel* channel = FindChannel(n.channel);
    if (state.poster) {
      // Only reminders the poster accepts are counted; a refused one is not queued again.
      if (state.poster(n, channel)) ++posted;
      continue;
    }
    Log::Info("[UI] Reminder {} posted: {}: {}", n.id, n.title, n.body);
    state.recorded.push_back(n);
    ++posted;
  }
  return posted;
}

void LocalNotifications::SetPoster(Poster poster) { Loaded(false).poster = std::move(poster); }

const std::vector<ScheduledNotification>& LocalNotifications::recorded() { return Loaded(false).recorded; }

void LocalNotifications::Reset() {
  State*& state = StatePointer();
  if (state == nullptr) return;
  // The poster is carried across because the assignment below clears every field, and a change of
  // data directory must not lose it. Clearing loaded makes the next Loaded() read the file afresh.
  Poster poster = std::move(state->poster);
  *state = State();
  state->poster = std::move(poster);
}

}  // namespace host
