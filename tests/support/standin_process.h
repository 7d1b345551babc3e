// The built stand-in encyclopedia run as a child process, as scripts run it:
// its output read through a pipe (the port comes first), its log sent to a
// file so that a busy test never stalls it. POSIX only (fork, exec, signals),
// like the scripts that drive it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class StandinProcess {
 public:
  StandinProcess(const std::filesystem::path& program, std::vector<std::string> args,
                 const std::filesystem::path& errorLog);
  // Kills the process if it is still running.
  ~StandinProcess();
  StandinProcess(const StandinProcess&) = delete;
  StandinProcess& operator=(const StandinProcess&) = delete;

  // The first line of output, waiting at most ten seconds for it.
  std::string FirstLine();

  // Sends `signal` (0: none) and gives the exit status, -1 when it did not exit normally.
  int Finish(int signal);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool exited_ = false;
};
