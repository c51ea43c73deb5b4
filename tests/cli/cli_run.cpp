/*
 * Runs the command-line program through the shell with popen, reading stdout and stderr together
 * to the end of the pipe, and returns the exit status with the text; LastLine picks the final line
 * of such a text. A status of -1 means popen failed or the program did not exit normally, for
 * instance when a signal ended it.
 */
#include "cli_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

TRun RunCli(const std::string& args) {
  const char* cli = std::getenv("MIZUNARA_CLI");
  // The arguments are pasted in unescaped, so quotes in them act as shell quotes, which the tests'
  // quoted '...' paths rely on.
  std::string command = std::string(cli != nullptr ? cli : "mizunara-cli") + " " + args + " 2>&1";
  TRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  int raw = pclose(pipe);
  // pclose returns a wait status; WEXITSTATUS unpacks the exit code, and only a normal exit has
  // one.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string LastLine(const std::string& out) {
  std::string text = out;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}
