/*
 * Passes each log line to stderr, subject to a switch and a minimum level, and then to the
 * registered sinks in the order they were added. One process-wide state holds the sinks and
 * console settings, and nothing here locks it. A capture is itself a sink that stores lines and
 * mutes stderr while it lives, so nested captures must end in reverse order to restore the console
 * setting correctly.
 */
#include "host/core/log.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

struct SinkEntry {
  int token;
  LogSink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextToken = 1;
  bool consoleEnabled = true;
  LogLevel consoleLevel = LogLevel::Info;
};

// Never destroyed, so an object of static lifetime may still log while it goes at exit.
LogState& State() {
  static LogState& state = *new LogState;
  return state;
}

}  // namespace

// Write prints the result through data() as a C string, so what is returned here must stay a
// null-terminated literal.
std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string text) {
  LogState& state = State();
  const LogLine line{level, std::move(text)};
  // The level filters stderr alone: with a minimum of Warning, an Info line is not printed but
  // still reaches the sinks.
  if (state.consoleEnabled && level >= state.consoleLevel)
    std::fprintf(stderr, "%s: %s\n", ToString(level).data(), line.text.c_str());
  // A sink may add or remove sinks; call a snapshot.
  const std::vector<SinkEntry> sinks = state.sinks;
  // A sink removed by an earlier one still gets this line; one added now starts with the next.
  for (const SinkEntry& entry : sinks) entry.sink(line);
}

int Log::AddSink(LogSink sink) {
  LogState& state = State();
  state.sinks.push_back({state.nextToken, std::move(sink)});
  return state.nextToken++;
}

void Log::RemoveSink(int token) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture()
    : m_Token(Log::AddSink([this](const LogLine& line) { m_Lines.push_back(line); })),
      m_WasConsoleEnabled(State().consoleEnabled) {
  State().consoleEnabled = false;
}

LogCapture::~LogCapture() {
  Log::RemoveSink(m_Token);
  State().consoleEnabled = m_WasConsoleEnabled;
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (const LogLine& line : m_Lines) out.push_back(line.text);
  return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogLine& line : m_Lines)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(m_Lines.begin(), m_Lines.end(),
                     [text](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

}  // namespace host
