/*
 * Keeps the process-wide set of services already reported missing, so that each is logged once,
 * and implements the share service that just records its text.
 */
#include "play_state/play_services.h"

#include <set>

#include "host/core/log.h"

namespace Kestrane {

namespace {

std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

}  // namespace

void MissingServiceLog::Report(std::string_view service, std::string_view consequence) {
  // The service name alone is the key: a second report with a different consequence is dropped.
  if (Reported().contains(service)) return;
  Reported().emplace(service);
  host::Log::Warning("[UI] {} is missing: {}", service, consequence);
}

void MissingServiceLog::ResetForTests() { Reported().clear(); }

std::string RecordingShareService::Share(std::string_view text) {
  m_Last = text;
  ++m_Count;
  host::Log::Info("[UI] Shared: {}", text);
  return "Link copied to the clipboard";
}

}  // namespace Kestrane
