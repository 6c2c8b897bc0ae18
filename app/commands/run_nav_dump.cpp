/*
 * Adds an option that exports the navigation mesh once a run has finished. The mesh is built and
 * brought up to date first, and a failed write becomes exit status 1.
 */
#include "commands/run_nav_dump.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <string>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/navigation/navigation_system.h"

namespace drakeward {

namespace {

class NavDumpRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_option("--nav-dump", m_File, "Write the navigation mesh as an OBJ file when the run ends")
        ->option_text("FILE.obj");
  }

  int Finished(host::Engine& engine) override {
    // An empty path, as when the option is not given, skips the dump and reports success.
    if (m_File.empty()) return 0;
    host::NavigationSystem& navigation = engine.GetOrAddSystem<host::NavigationSystem>();
    // EnsureBuilt comes before the world is updated and dumped, so there is a mesh to work on.
    navigation.EnsureBuilt();
    navigation.world().UpdateUntilUpToDate();  // carving still spread over coming frames goes in too
    std::string error;
    if (!navigation.world().DumpObj(m_File, &error)) {
      fmt::print(stderr, "--nav-dump: {}\n", error);
      return 1;
    }
    host::Log::Info("Navigation mesh written to {} ({} polygons)", m_File, navigation.world().polygonCount());
    return 0;
  }

 private:
  std::string m_File;
};

}  // namespace

std::unique_ptr<RunExtension> MakeNavDumpRunExtension() { return std::make_unique<NavDumpRunExtension>(); }

}  // namespace drakeward
