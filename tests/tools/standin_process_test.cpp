// Runs the built stand-in as scripts do: port 0, the port read from its first
// line of output, a request, then SIGTERM. POSIX only (fork, exec, signals),
// like the scripts that drive it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "standin_data.h"

namespace asio = boost::asio;

namespace {

class StandinProcess {
 public:
  StandinProcess(std::vector<std::string> args, const std::filesystem::path& errorLog) {
    std::vector<char*> argv{const_cast<char*>(STANDIN_PROGRAM)};
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // Only calls that are safe between fork and exec.
      dup2(out[1], STDOUT_FILENO);
      const int log = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, STDERR_FILENO);
      close(out[0]);
      execv(STANDIN_PROGRAM, argv.data());
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
  }

  ~StandinProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }

  // The first line of output, waiting at most ten seconds for it.
  std::string FirstLine() {
    std::string line;
    char c;
    pollfd ready{out_, POLLIN, 0};
    while (poll(&ready, 1, 10000) == 1 && read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // Sends `signal` (0: none) and gives the exit status, -1 when it did not exit normally.
  int Finish(int signal) {
    if (signal != 0) kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool exited_ = false;
};

TEST(StandinProcessTest, PrintsItsPortServesAndStopsOnSigterm) {
  const StandinData data({175});
  const auto errorLog = data.Dir() / "stderr.txt";
  StandinProcess standin({"--port", "0", "--data", data.Dir().string()}, errorLog);
  const auto portLine = standin.FirstLine();
  ASSERT_FALSE(portLine.empty());
  const int port = std::stoi(portLine);
  ASSERT_GT(port, 0);

  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)});
  asio::write(socket,
              asio::buffer(std::string(
                  "GET http://ru.wikipedia.org:80/wiki/\xD0\xEE\xF1\xF1\xE8\xFF HTTP/1.1\r\n"
                  "Host: ru.wikipedia.org\r\nConnection: close\r\n\r\n")));
  std::string response;
  boost::system::error_code error;
  asio::read(socket, asio::dynamic_buffer(response), error);
  EXPECT_EQ(error, asio::error::eof);
  EXPECT_TRUE(response.starts_with("HTTP/1.1 200 OK\r\n")) << response.substr(0, 100);

  EXPECT_EQ(standin.Finish(SIGTERM), 0);
  const auto log = ReadFile(errorLog);
  EXPECT_NE(log.find("/wiki/%D0%EE%F1%F1%E8%FF HTTP/1.1\" 200"), std::string::npos) << log;
  EXPECT_NE(log.find("stopped"), std::string::npos) << log;
}

TEST(StandinProcessTest, BadOptionsAndDataEndWithAnError) {
  const StandinData data({});
  const auto errorLog = data.Dir() / "stderr.txt";
  EXPECT_EQ(StandinProcess({"--fail-mode", "drop"}, errorLog).Finish(0), 2);
  EXPECT_NE(ReadFile(errorLog).find("usage:"), std::string::npos);
  EXPECT_EQ(StandinProcess({"--data", (data.Dir() / "none").string()}, errorLog).Finish(0), 1);
  EXPECT_NE(ReadFile(errorLog).find("countries.tsv"), std::string::npos) << ReadFile(errorLog);
}

}  // namespace
