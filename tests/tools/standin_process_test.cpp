// Runs the built stand-in as scripts do: port 0, the port read from its first
// line of output, a request, then SIGTERM.
#include "tests/support/standin_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <string>
#include <vector>

#include "standin_data.h"

namespace asio = boost::asio;

namespace {

TEST(StandinProcessTest, PrintsItsPortServesAndStopsOnSigterm) {
  const StandinData data({175});
  const auto errorLog = data.Dir() / "stderr.txt";
  StandinProcess standin(STANDIN_PROGRAM, {"--port", "0", "--data", data.Dir().string()}, errorLog);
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
  // An unknown option value must end with status 2 and a usage text. A data folder lacking
  // countries.tsv must end with status 1 and name that file.
  EXPECT_EQ(StandinProcess(STANDIN_PROGRAM, {"--fail-mode", "drop"}, errorLog).Finish(0), 2);
  EXPECT_NE(ReadFile(errorLog).find("usage:"), std::string::npos);
  EXPECT_EQ(StandinProcess(STANDIN_PROGRAM, {"--data", (data.Dir() / "none").string()}, errorLog)
                .Finish(0),
            1);
  EXPECT_NE(ReadFile(errorLog).find("countries.tsv"), std::string::npos) << ReadFile(errorLog);
}

}  // namespace
