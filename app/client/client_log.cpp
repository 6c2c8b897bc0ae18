#include "client/client_log.h"

#include <cstdio>

namespace client {

void LogInfo(const std::string& line) { std::fprintf(stderr, "[client] %s\n", line.c_str()); }
void LogWarning(const std::string& line) { std::fprintf(stderr, "[client] warning: %s\n", line.c_str()); }
void LogError(const std::string& line) { std::fprintf(stderr, "[client] error: %s\n", line.c_str()); }

}  // namespace client
