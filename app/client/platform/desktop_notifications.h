#pragma once
// Desktop notifications: posts the game's due reminders through the desktop's notification service
// (freedesktop notifications over D-Bus, through libnotify). Without a session bus the host's
// recorder stays in place (reminders are logged, not shown).

namespace client {

// Installs the poster; false (logged) when the desktop has no notification service to speak to.
bool InstallDesktopNotifications();

}  // namespace client
