// drakeward save show / drakeward save reset: the save file of the data directory, as the game on
// this device reads it.

#include <iostream>

#include "commands/commands.h"
#include "core/game/save_file_commands.h"

namespace drakeward {

int RunSaveShow() { return TowerDefense::Game::ShowSaveFile(std::cout, std::cerr); }

int RunSaveReset() { return TowerDefense::Game::ResetSaveFile(std::cout, std::cerr); }

}  // namespace drakeward
