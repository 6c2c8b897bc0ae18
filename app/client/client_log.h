#pragma once
// The client's diagnostics. They go to the host's log so tests and the console see them alike.

#include <string>

namespace client {

void LogInfo(const std::string& line);
void LogWarning(const std::string& line);
void LogError(const std::string& line);

}  // namespace client
