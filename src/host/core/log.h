#pragma once
// Log lines at three levels, formatted with fmt and handed to every registered sink.
// The default sink prints to stderr; tests install a LogCapture to assert on exact texts.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

class Log {
 public:
  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string text);

  // Sinks are identified by the token AddSink returns.
  static int AddSink(LogSink sink);
  static void RemoveSink(int token);
  // Whether the default stderr sink prints (the headless runner turns it down to warnings).
  static void SetConsoleLevel(LogLevel minimum);
  static void SetConsoleEnabled(bool enabled);
};

// Collects every line logged while it lives; silences the console meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return m_Lines; }
  std::vector<std::string> texts() const;
  std::vector<std::string> texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { m_Lines.clear(); }

 private:
  std::vector<LogLine> m_Lines;
  int m_Token;
  bool m_WasConsoleEnabled;
};

}  // namespace host
