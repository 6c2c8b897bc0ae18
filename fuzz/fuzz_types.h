#pragma once
// Types the content fuzz targets register besides the game's: one field of every kind a codec
// reads (numbers of each width, enums, vectors, rotations, colours, references, lists, records,
// configured events, a count with a limit), so inputs reach every codec whichever game types
// the build links.

namespace drakeward::fuzz {

void RegisterFuzzTypes();
// The game's types: all of them when the fuzz build links the game (DRAKEWARD_FUZZ_GAME_TYPES),
// else the host's and the shared foundations'.
void RegisterContentTypes();

}  // namespace drakeward::fuzz
