#pragma once

#include <filesystem>
#include <string_view>

namespace zorvik::launcher {

// The program called `name` in the folder of the running program (just `name` when the running
// program's own path cannot be read).
std::filesystem::path BesideThisProgram(std::string_view name);

// Replaces this process with the program `name` beside it, given the same arguments (argv[0]
// becomes its path); no shell is involved. Returns only on failure, with the reason on stderr,
// as the exit code to give.
int ExecBesideThisProgram(std::string_view name, char** argv);

}  // namespace zorvik::launcher
