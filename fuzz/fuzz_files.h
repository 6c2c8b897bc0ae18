#pragma once
// What every fuzz target shares: a private scratch folder for the files an input is written to
// (the loaders under test read files, as the game does), and a quiet log.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace drakeward::fuzz {

// A folder made for this process (under TMPDIR), removed at exit.
const std::filesystem::path& ScratchFolder();
// Writes the input to `relative` in the scratch folder and returns the full path.
std::filesystem::path WriteInput(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size);
// Turns the console log off: the loaders log every problem they recover from.
void SilenceLog();

}  // namespace drakeward::fuzz
