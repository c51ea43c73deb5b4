// Running mizunara-cli as a user runs it, for the command-line tests.
#pragma once

#include <string>

struct TRun {
  int status;
  std::string out;  // stdout and stderr together
};

// Runs the command line (MIZUNARA_CLI, or mizunara-cli on the path) with
// the arguments, as a shell would split them.
TRun RunCli(const std::string& args);

// The last line of an output, without its line end.
std::string LastLine(const std::string& out);
