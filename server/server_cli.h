#pragma once

namespace zorvik::server {

// The zorvik-server command line: serving, `publish` and `withdrawals list|approve|reject`.
// Returns the process exit code.
int RunServerCommandLine(int argc, char** argv);

}  // namespace zorvik::server
