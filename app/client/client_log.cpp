/*
 * Marks each line with "[client] " and writes it to the host's log at the level its function is
 * named for.
 */
#include "client/client_log.h"

#include "host/core/log.h"

namespace client {

void LogInfo(const std::string& line) { host::Log::Write(host::LogLevel::Info, "[client] " + line); }
void LogWarning(const std::string& line) { host::Log::Write(host::LogLevel::Warning, "[client] " + line); }
void LogError(const std::string& line) { host::Log::Write(host::LogLevel::Error, "[client] " + line); }

}  // namespace client
