#pragma once
// The `drakeward save` tools, on the save file of the application's data directory (keyed to
// this device). Both name the file they work on; both return a process exit code.

#include <iosfwd>

namespace TowerDefense::Game {

// `drakeward save show`: the decrypted save as indented JSON on `out`; where the file is on `err`.
// An unreadable file is reported on `err` (exit code 1) and left as it is; no file is exit code 1.
int ShowSaveFile(std::ostream& out, std::ostream& err);

// `drakeward save reset`: moves the save aside to "save.bad" (replacing an older one) and writes
// the defaults; says on `out` where both files are. Exit code 1 when either step fails.
int ResetSaveFile(std::ostream& out, std::ostream& err);

}  // namespace TowerDefense::Game
