#include "tests/support/standin_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#ifdef __linux__
#include <sys/prctl.h>
#endif

StandinProcess::StandinProcess(const std::filesystem::path& program, std::vector<std::string> args,
                               const std::filesystem::path& errorLog) {
  const std::string path = program.string();
  // argv[0] is the program path. args is held by value, so its data pointers stay valid until
  // execv. The nullptr terminator is required by execv.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    // Only calls that are safe between fork and exec.
#ifdef __linux__
    // A test killed on a timeout must not leave the stand-in running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    dup2(out[1], STDOUT_FILENO);
    const int log = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(log, STDERR_FILENO);
    close(out[0]);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves without running the parent's exit handlers in
    // the child.
    _exit(127);
  }
  // Without this close the parent's own write end would keep the pipe open, and reads would never
  // see end of file when the child exits.
  close(out[1]);
  out_ = out[0];
}

StandinProcess::~StandinProcess() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(out_);
}

std::string StandinProcess::FirstLine() {
  std::string line;
  char c;
  pollfd ready{out_, POLLIN, 0};
  while (poll(&ready, 1, 10000) == 1 && read(out_, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int StandinProcess::Finish(int signal) {
  if (signal != 0) kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  exited_ = true;
  // A child ended by a signal, including the one sent here, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
