#pragma once
// The `drakeward save` tools, on the save file of the application's data directory (keyed to
// this device). Both name the file they work on; both return a process exit code.

#include <iosfwd>

#include "core/data/atomic_file_writer.h"

namespace TowerDefense::Game {

// `drakeward save show`: the decrypted save as indented JSON on `out`; where the file is on `err`.
// An unreadable file is reported on `err` (exit code 1) and left as it is; no file is exit code 1.
// Reads only a regular file within the limits of a save.
int ShowSaveFile(std::ostream& out, std::ostream& err);

// `drakeward save reset`: writes the defaults and keeps the old save as its newest backup
// ("save.bad", older ones move on to "save.bad.1", ...). The old save stays at its path until the
// default one replaces it in one rename, so a reset killed or failing at any step leaves a save
// the game can read; every message says what became of both files. Refused while a game process
// holds the save lock. Exit code 1 when it does not complete. `calls` are for tests.
int ResetSaveFile(std::ostream& out, std::ostream& err, Core::Data::FileSystemCalls calls = {});

}  // namespace TowerDefense::Game
