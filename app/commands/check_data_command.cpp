// drakeward check-data: loads every scene, template and data asset and reports every problem.

#include <fmt/format.h>

#include "commands/commands.h"
#include "host/content/content_store.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "register_all_types.h"

namespace drakeward {

int RunCheckData() {
  RegisterAllTypes();
  host::Engine engine;
  host::LogCapture quiet;  // loading logs nothing worth showing here
  const std::vector<std::string> problems = engine.GetOrAddSystem<host::ContentStore>().CheckAll();
  for (const std::string& problem : problems) fmt::print("{}\n", problem);
  if (problems.empty()) {
    fmt::print("All content under {} loads.\n", host::Content::root().string());
    return 0;
  }
  fmt::print("{} problem{} in {}.\n", problems.size(), problems.size() == 1 ? "" : "s", host::Content::root().string());
  return 1;
}

}  // namespace drakeward
