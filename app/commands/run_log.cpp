/*
 * Swaps the console's plain log output for a sink that stamps each line with the game time, and
 * undoes both on destruction.
 */
#include "commands/run_log.h"

#include <fmt/format.h>

#include "host/core/log.h"
#include "host/core/time.h"

namespace drakeward {

RunLog::RunLog(bool quiet) {
  host::Log::SetConsoleEnabled(false);
  // quiet is captured by value, since the sink is called long after the constructor's parameter is
  // gone.
  m_Sink = host::Log::AddSink([quiet](const host::LogLine& line) {
    if (quiet && line.level == host::LogLevel::Info) return;
    const char* prefix = line.level == host::LogLevel::Error     ? "ERROR "
                         : line.level == host::LogLevel::Warning ? "WARNING "
                                                                 : "";
    fmt::print("[{:7.2f}] {}{}\n", host::Time::timeAsDouble(), prefix, line.text);
  });
}

RunLog::~RunLog() {
  host::Log::RemoveSink(m_Sink);
  host::Log::SetConsoleEnabled(true);
}

}  // namespace drakeward
