/*
 * Builds each line's head from the object's runtime type and sends events to the host's log at
 * Info level; warnings go out as bare text, without a head.
 */
#include "ads/logger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "host/core/log.h"

namespace Ads {

std::string Logger::LoggerName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free must release it. If it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Ads::AdapterAdMob becomes AdapterAdMob; a name without a namespace stays whole.
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

std::string Logger::Head(std::string_view eventName) const { return fmt::format("{}.{}", LoggerName(), eventName); }

void Logger::Event(std::string_view eventName) const { Write(Head(eventName)); }

void Logger::Warning(std::string_view text) const { host::Log::Warning("{}", text); }

void Logger::Write(std::string line) { host::Log::Write(host::LogLevel::Info, std::move(line)); }

}  // namespace Ads
