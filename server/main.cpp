/*
 * Hands the command line to RunServerCommandLine and returns its result.
 */
#include "server/server_cli.h"

int main(int argc, char** argv) {
  return zorvik::server::RunServerCommandLine(argc, argv);
}
