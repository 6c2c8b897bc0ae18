// drakeward: the game's executable. `drakeward --help` lists the commands.

#include <CLI/CLI.hpp>

#ifdef DRAKEWARD_CLIENT_EXECUTABLE
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#endif

#include "commands/commands.h"
#include "host/content/content_store.h"
#include "host/platform/application.h"

#ifdef DRAKEWARD_CLIENT_EXECUTABLE
namespace {

// play and render live in the client executable beside this one (the only one that loads the window,
// sound and GL libraries): the whole command line goes to it unchanged.
int HandOverToClient(char** argv) {
  // The link gives the real location of the running program even when argv[0] is a bare name found
  // through PATH. With the error_code overload a failed read does not throw, and the folder of
  // argv[0] is used instead. A program at /opt/game/drakeward looks for the client in /opt/game.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path client = (error ? std::filesystem::path(argv[0]) : self).parent_path() /
                                       DRAKEWARD_CLIENT_EXECUTABLE;
  // On success execv replaces this process and does not return, so the lines below run only when
  // the client could not be started.
  execv(client.c_str(), argv);
  std::fprintf(stderr, "drakeward: the desktop client %s could not be started: %s\n", client.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace
#endif

// Options are bound by reference to the variables declared here and filled in during the parse, so
// those variables must be declared before it and stay in scope until the chosen command has run.
int main(int argc, char** argv) {
  CLI::App app{"Drakeward: a dragon game with tower-defence levels"};
  app.require_subcommand(1);
  std::string dataDir, contentDir;
  // Options of the whole program: accepted before the subcommand and after it, and listed in the
  // help of each.
  const auto addProgramOptions = [&](CLI::App& command) {
    // Every command binds the same two strings, so it makes no difference to the code below on
    // which side of the subcommand the option was written.
    command.add_option("--data-dir", dataDir, "Folder for the save file and preferences (default: XDG data home)");
    command.add_option("--content", contentDir, "Folder with the game's scenes, templates and assets");
  };
  addProgramOptions(app);

  CLI::App* checkData = app.add_subcommand("check-data", "Load every scene, template and asset and report every error");
  addProgramOptions(*checkData);

  drakeward::RunOptions run;
  CLI::App* runCommand = app.add_subcommand("run", "Run a scene headless on a fixed step and print what happens");
  addProgramOptions(*runCommand);
  runCommand->add_option("--scene", run.scene, "Scene to run")->required();
  runCommand->add_option("--seconds", run.seconds, "Seconds of unscaled time to run")->check(CLI::NonNegativeNumber);
  runCommand->add_flag("--quiet", run.quiet, "Print only warnings and errors");
  drakeward::RunExtensions runExtensions = drakeward::MakeRunExtensions();
  // The extensions add their options before the parse, and the same objects are later handed to
  // RunScene. A fresh set made there would not be the one that the command line was read into.
  for (auto& extension : runExtensions) extension->AddOptions(*runCommand);

  CLI::App* saveCommand = app.add_subcommand("save", "Show or reset the save file of the data directory");
  // A bare `save` is a parse error, so after the parse one of show and reset has been chosen.
  saveCommand->require_subcommand(1);
  CLI::App* saveShow = saveCommand->add_subcommand("show", "Print the decrypted save as JSON and say where it is");
  CLI::App* saveReset =
      saveCommand->add_subcommand("reset", "Move the save aside to save.bad and write the default save");
  // The parent and both children get the options, so `save --data-dir D show` and `save show
  // --data-dir D` both parse.
  for (CLI::App* command : {saveCommand, saveShow, saveReset}) addProgramOptions(*command);

#ifdef DRAKEWARD_WITH_CLIENT
  drakeward::PlayOptions play;
  CLI::App* playCommand = app.add_subcommand("play", "Open the game window (F1: inspector)");
  addProgramOptions(*playCommand);
  playCommand->add_option("--scene", play.scene, "Scene to start in (default: TD_Sample, else the demo scene)");
  playCommand->add_option("--seconds", play.seconds, "Quit after this many seconds (0: when the window closes)")
      ->check(CLI::NonNegativeNumber);
  playCommand->add_option("--screenshot", play.screenshot, "Write the last frame to this PNG on quit");
  playCommand->add_option("--width", play.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  playCommand->add_option("--height", play.height, "Window height in pixels")->check(CLI::Range(64, 16384));
  playCommand->add_flag("--inspector", play.inspector, "Open the inspector from the start (F1 toggles it)");
  // Every option of `run` works here too (--start-waves, --script, ...), as on render.
  drakeward::RunExtensions playExtensions = drakeward::MakeRunExtensions();
  // play has its own set of extensions, separate from the one of run, because each set is tied to
  // the command it added its options to.
  for (auto& extension : playExtensions) extension->AddOptions(*playCommand);

  drakeward::RenderOptions render;
  CLI::App* renderCommand =
      app.add_subcommand("render", "Step a scene headless, then draw its frame offscreen into a PNG");
  addProgramOptions(*renderCommand);
  renderCommand->add_option("--scene", render.scene, "Scene to render")->required();
  renderCommand->add_option("--seconds", render.seconds, "Seconds to step before drawing")->check(CLI::NonNegativeNumber);
  renderCommand->add_option("--out", render.out, "PNG file to write")->required();
  renderCommand->add_option("--width", render.width, "Picture width in pixels")->check(CLI::Range(16, 16384));
  renderCommand->add_option("--height", render.height, "Picture height in pixels")->check(CLI::Range(16, 16384));
  // The range check makes a level such as 6 a parse error, so RunRender does not see it from the
  // command line.
  renderCommand->add_option("--quality", render.quality, "Graphics quality level for the picture (0 Very Low ... 5 Ultra)")
      ->check(CLI::Range(0, 5));
  renderCommand->add_option("--post-processing", render.postProcessing, "Post-processing for the picture (1 on, 0 off)")
      ->check(CLI::Range(0, 1));
  renderCommand->add_option("--time-frames", render.timeFrames, "Draw the last frame N more times and print the mean time")
      ->check(CLI::Range(0, 10000));
  // Every option of `run` works here too (--start-waves, --script, ...): render steps like run.
  drakeward::RunExtensions renderExtensions = drakeward::MakeRunExtensions();
  for (auto& extension : renderExtensions) extension->AddOptions(*renderCommand);
#elif defined(DRAKEWARD_CLIENT_EXECUTABLE)
  // Listed here, run by the client executable: everything after the command is its to read.
  CLI::App* clientCommands[] = {
      app.add_subcommand("play", "Open the game window (F1: inspector); see `play --help`"),
      app.add_subcommand("render", "Step a scene headless, then draw its frame offscreen into a PNG; see `render --help`")};
  // prefix_command stops the parse at this command and leaves the rest unread, so `play --width
  // 800` is not rejected here as an unknown option. set_help_flag without a name removes the
  // command's help flag, so `play --help` reaches the client too.
  for (CLI::App* command : clientCommands) command->prefix_command()->set_help_flag();
#endif

  // On an error or a help request this macro prints the message and returns from main with the
  // exit code. The lines below therefore run only after a successful parse.
  CLI11_PARSE(app, argc, argv);
  // An empty string means the option was not given, and the default folder stays in force. Both
  // folders are set before the dispatch, so that the command already works with them.
  if (!dataDir.empty()) host::Application::SetDataDirectory(dataDir);
  if (!contentDir.empty()) host::Content::SetRoot(contentDir);

  // An App converts to true when it was named on the command line. require_subcommand(1) lets
  // exactly one command through, so the order of these tests does not matter.
  if (*checkData) return drakeward::RunCheckData();
  if (*runCommand) return drakeward::RunScene(run, runExtensions);
  if (*saveShow) return drakeward::RunSaveShow();
  if (*saveReset) return drakeward::RunSaveReset();
#ifdef DRAKEWARD_WITH_CLIENT
  if (*playCommand) return drakeward::RunPlay(play, playExtensions);
  if (*renderCommand) return drakeward::RunRender(render, renderExtensions);
#elif defined(DRAKEWARD_CLIENT_EXECUTABLE)
  // HandOverToClient comes back only on failure, and its 1 then becomes the exit code. Program
  // options written before the command were parsed here as well, but the client still receives
  // them in argv.
  for (CLI::App* command : clientCommands)
    if (*command) return HandOverToClient(argv);
#endif
  return 0;
}
