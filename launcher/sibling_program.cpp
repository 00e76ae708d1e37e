/*
 * Finds a program in the running one's folder and can replace this process with it.
 */
#include "launcher/sibling_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

namespace zorvik::launcher {

std::filesystem::path BesideThisProgram(std::string_view name) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // The bare name is relative, and execv does not search PATH for it.
  return error ? std::filesystem::path(name) : self.parent_path() / name;
}

int ExecBesideThisProgram(std::string_view name, char** argv) {
  std::string program = BesideThisProgram(name).string();
  argv[0] = program.data();
  execv(program.c_str(), argv);
  // A successful execv does not return, so from here on the start has failed.
  std::cerr << "zorvik: cannot start " << program << ": " << std::strerror(errno) << "\n";
  return 127;
}

}  // namespace zorvik::launcher
