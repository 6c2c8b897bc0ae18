// drakeward: the game's executable. `drakeward --help` lists the commands.

#include <CLI/CLI.hpp>

#include "commands/commands.h"
#include "host/content/content_store.h"
#include "host/platform/application.h"

int main(int argc, char** argv) {
  CLI::App app{"Drakeward: a dragon game with tower-defence levels"};
  app.require_subcommand(1);
  std::string dataDir, contentDir;
  app.add_option("--data-dir", dataDir, "Folder for the save file and preferences (default: XDG data home)");
  app.add_option("--content", contentDir, "Folder with the game's scenes, templates and assets");

  CLI::App* checkData = app.add_subcommand("check-data", "Load every scene, template and asset and report every error");

  drakeward::RunOptions run;
  CLI::App* runCommand = app.add_subcommand("run", "Run a scene headless on a fixed step and print what happens");
  runCommand->add_option("--scene", run.scene, "Scene to run")->required();
  runCommand->add_option("--seconds", run.seconds, "Seconds of unscaled time to run")->check(CLI::NonNegativeNumber);
  runCommand->add_flag("--quiet", run.quiet, "Print only warnings and errors");
  drakeward::RunExtensions runExtensions = drakeward::MakeRunExtensions();
  for (auto& extension : runExtensions) extension->AddOptions(*runCommand);

  CLI::App* saveCommand = app.add_subcommand("save", "Show or reset the save file of the data directory");
  saveCommand->require_subcommand(1);
  CLI::App* saveShow = saveCommand->add_subcommand("show", "Print the decrypted save as JSON and say where it is");
  CLI::App* saveReset =
      saveCommand->add_subcommand("reset", "Move the save aside to save.bad and write the default save");

  CLI11_PARSE(app, argc, argv);
  if (!dataDir.empty()) host::Application::SetDataDirectory(dataDir);
  if (!contentDir.empty()) host::Content::SetRoot(contentDir);

  if (*checkData) return drakeward::RunCheckData();
  if (*runCommand) return drakeward::RunScene(run, runExtensions);
  if (*saveShow) return drakeward::RunSaveShow();
  if (*saveReset) return drakeward::RunSaveReset();
  return 0;
}
