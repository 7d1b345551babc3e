/*
 * Runs StandinServer on a background thread and talks to it over real loopback sockets, with
 * requests shaped like the program's proxy requests. RunningServer owns the io_context, the log
 * stream and the thread, and joins the thread before the log is read. Client sends raw bytes and
 * parses each response with Beast, keeping one read buffer across responses on a kept-alive
 * connection. The fixture builds one Catalog for the suite and finds its flag and coat targets
 * through the same page readers.
 */
#include "tools/encyclopedia/server.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "page_reading.h"
#include "standin_data.h"
#include "text/utf8_decode.h"
#include "tools/encyclopedia/catalog.h"
#include "web/encyclopedia.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// The stand-in on an ephemeral loopback port, served by a thread of its own.
class RunningServer {
 public:
  // Members are built in declaration order, so io_ and log_ exist before server_, and the thread
  // runs io_ only once the server is set up.
  RunningServer(const Catalog& catalog, const ServerOptions& options)
      : server_(io_, catalog, options, log_), thread_([this] { io_.run(); }) {}
  ~RunningServer() { Stop(); }

  unsigned short Port() const { return server_.Port(); }

  // Stops the server and waits until it has let go of every connection.
  std::string StopAndLog() {
    // The log is read only after the join, once the server thread no longer writes to it.
    Stop();
    return log_.str();
  }

 private:
  // After the first join the thread is no longer joinable, so a second call, as from the
  // destructor, does nothing.
  void Stop() {
    if (!thread_.joinable()) return;
    server_.Stop();
    thread_.join();
  }

  // The destructor's Stop joins the thread before these members are destroyed in reverse order.
  asio::io_context io_;
  std::ostringstream log_;
  StandinServer server_;
  std::thread thread_;
};

struct Response {
  error_code error;
  http::response<http::string_body> message;
  bool chunked = false;
};

// A plain client speaking to the stand-in as to a proxy.
class Client {
 public:
  // Connects synchronously. This io_context is never run, since every client operation blocks.
  explicit Client(unsigned short port) : socket_(io_) {
    socket_.connect({asio::ip::address_v4::loopback(), port});
  }

  void Send(std::string_view request) { asio::write(socket_, asio::buffer(request)); }

  Response Receive() {
    http::response_parser<http::string_body> parser;
    // Raises the body limit to 64 << 20 = 67,108,864 bytes.
    parser.body_limit(64 << 20);
    Response response;
    // Errors are stored rather than thrown, and release() hands over whatever was parsed, so a cut
    // body can still be inspected.
    http::read(socket_, buffer_, parser, response.error);
    response.chunked = parser.chunked();
    response.message = parser.release();
    return response;
  }

  Response Get(std::string_view target, std::string_view host = "ru.wikipedia.org") {
    Send(ProgramRequest(target, host));
    return Receive();
  }

  // The request as the program sends it through its proxy.
  static std::string ProgramRequest(std::string_view target, std::string_view host) {
    // An absolute-form target plus the program's headers, including Proxy-Authorization; the
    // server answers these requests normally.
    return "GET " + std::string(target) +
           " HTTP/1.1\r\n"
           "Content-Type: text/html\r\n"
           "Host: " +
           std::string(host) +
           "\r\n"
           "Accept: text/html, */*\r\n"
           "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
           "Proxy-Authorization: Basic Og==\r\n"
           "\r\n";
  }

  // Whether the server has closed its side: the next read meets the end.
  bool ClosedByServer() {
    // Blocks until a byte, the end of stream or an error arrives. Only end of stream or a reset
    // counts as closed.
    char byte;
    error_code error;
    socket_.read_some(asio::buffer(&byte, 1), error);
    return error == asio::error::eof || error == asio::error::connection_reset;
  }

 private:
  asio::io_context io_;
  tcp::socket socket_;
  // Kept across Receive calls: bytes read past the end of one response belong to the next.
  boost::beast::flat_buffer buffer_;
};

const std::string kListTarget =
    "http://" + std::string(kEncyclopediaHost) + ":80" + std::string(kCountryListPath);
// «Россия» in raw Windows-1251, as the program sends an article name.
const std::string kRussiaTarget = "http://ru.wikipedia.org:80/wiki/\xD0\xEE\xF1\xF1\xE8\xFF";

class ServerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Images are stored for indices 0 and 175 only. The flag of list entry 175 and the coat from
    // the article are both expected to be found.
    data_ = new StandinData({0, 175});
    catalog_ = new Catalog(data_->Dir());
    const auto facts = ReadArticle(catalog_->Answer(kRussiaTarget, "").body);
    coatTarget_ = "http:" + facts.coatImages.at(0);
    const auto entries = ScanCountryList(catalog_->Answer(kListTarget, "").body);
    flagTarget_ = "http:" + entries.at(175).address;
  }
  static void TearDownTestSuite() {
    delete catalog_;
    delete data_;
  }

  static std::string Png(int index) {
    return ReadFile(data_->Dir() / "images" / "flags" / (std::to_string(index) + ".png"));
  }

  static StandinData* data_;
  static Catalog* catalog_;
  static std::string coatTarget_;
  static std::string flagTarget_;
};

StandinData* ServerTest::data_ = nullptr;
Catalog* ServerTest::catalog_ = nullptr;
std::string ServerTest::coatTarget_;
std::string ServerTest::flagTarget_;

TEST_F(ServerTest, ServesTheProgramsRequestsOverOneKeptConnection) {
  RunningServer server(*catalog_, {});
  Client client(server.Port());

  const auto list = client.Get(kListTarget);
  ASSERT_FALSE(list.error) << list.error.message();
  EXPECT_EQ(list.message.result_int(), 200);
  EXPECT_TRUE(list.chunked);
  EXPECT_EQ(ScanCountryList(list.message.body()).size(), 259u);

  const auto article = client.Get(kRussiaTarget);
  ASSERT_FALSE(article.error) << article.error.message();
  EXPECT_EQ(article.message.result_int(), 200);
  const auto facts = ReadArticle(article.message.body());
  ASSERT_EQ(facts.rows.size(), 4u);
  EXPECT_EQ(facts.rows[0], DecodeUtf8Line("Столица \"Москва\""));

  const auto flag = client.Get(flagTarget_, "upload.wikimedia.org");
  ASSERT_FALSE(flag.error) << flag.error.message();
  EXPECT_EQ(flag.message.result_int(), 200);
  // Pictures go out with a Content-Length, pages chunked.
  EXPECT_FALSE(flag.chunked);
  EXPECT_EQ(flag.message[http::field::content_type], "image/png");
  EXPECT_EQ(flag.message[http::field::content_length], std::to_string(Png(175).size()));
  EXPECT_EQ(flag.message.body(), Png(175));

  const auto coat = client.Get(coatTarget_, "upload.wikimedia.org");
  EXPECT_EQ(coat.message.result_int(), 200);
  EXPECT_EQ(coat.message.body(),
            ReadFile(data_->Dir() / "images" / "coats" / (std::to_string(175) + ".png")));

  // A missing article answers 404 like the real site, and the connection stays.
  const auto missing =
      client.Get("http://ru.wikipedia.org:80/wiki/\xC0\xF2\xEB\xE0\xED\xF2\xE8\xE4\xE0");
  ASSERT_FALSE(missing.error) << missing.error.message();
  EXPECT_EQ(missing.message.result_int(), 404);
  // A 404 leaves the connection open, and the next request on it still succeeds.
  EXPECT_TRUE(missing.message.keep_alive());
  EXPECT_EQ(client.Get(kRussiaTarget).message.result_int(), 200);

  // One log line per request, all from the same connection, in plain ASCII.
  const auto log = server.StopAndLog();
  std::vector<std::string> lines;
  std::istringstream stream(log);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  // Six requests were sent: list, article, flag, coat, missing article and the article again.
  ASSERT_EQ(lines.size(), 6u) << log;
  const auto peer = lines[0].substr(0, lines[0].find(' '));
  for (const auto& line : lines) {
    EXPECT_EQ(line.substr(0, line.find(' ')), peer) << line;
    // Every character must be printable ASCII, so the article's raw title bytes appear as percent
    // escapes, as the second line shows.
    for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  }
  EXPECT_NE(lines[1].find("/wiki/%D0%EE%F1%F1%E8%FF HTTP/1.1\" 200"), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[4].find("\" 404 "), std::string::npos) << lines[4];
}

TEST_F(ServerTest, SpoilsEveryNthRequestAsTheFaultModeSays) {
  for (const auto mode : {FailMode::kNotFound, FailMode::kCutBody, FailMode::kCloseConnection}) {
    SCOPED_TRACE(static_cast<int>(mode));
    ServerOptions options;
    // With a period of 3, requests 3 and 6 are spoilt. Odd requests fetch the picture, so one
    // spoilt reply is length-framed and the other chunked.
    options.failEvery = 3;
    options.failMode = mode;
    RunningServer server(*catalog_, options);
    auto client = std::make_unique<Client>(server.Port());
    // Pictures (sent with a length) and pages (sent chunked) take turns, so
    // both framings get spoilt.
    for (int request = 1; request <= 6; ++request) {
      const bool picture = request % 2 == 1;
      const std::string expected =
          picture ? Png(175) : std::string(catalog_->Answer(kRussiaTarget, "").body);
      const auto response =
          picture ? client->Get(flagTarget_, "upload.wikimedia.org") : client->Get(kRussiaTarget);
      if (request % 3 != 0) {
        ASSERT_FALSE(response.error) << request << ": " << response.error.message();
        EXPECT_EQ(response.message.result_int(), 200) << request;
        EXPECT_EQ(response.message.body(), expected) << request;
        continue;
      }
      switch (mode) {
        case FailMode::kNotFound:
          ASSERT_FALSE(response.error) << response.error.message();
          EXPECT_EQ(response.message.result_int(), 404);
          EXPECT_TRUE(response.message.keep_alive());
          break;
        case FailMode::kCutBody:
          // The body ends before its framing says, so Beast reports partial_message after the
          // headers and a prefix of the body.
          EXPECT_EQ(response.error, http::error::partial_message) << response.error.message();
          EXPECT_EQ(response.message.result_int(), 200);
          EXPECT_FALSE(response.message.body().empty());
          EXPECT_LT(response.message.body().size(), expected.size());
          EXPECT_EQ(response.message.body(), expected.substr(0, response.message.body().size()));
          EXPECT_TRUE(client->ClosedByServer());
          // Request 6 goes over this new connection and is still spoilt, so requests are counted
          // across connections, not per connection.
          client = std::make_unique<Client>(server.Port());
          break;
        case FailMode::kCloseConnection:
          ASSERT_FALSE(response.error) << response.error.message();
          EXPECT_EQ(response.message.body(), expected);
          // The reply itself is whole and still says keep-alive; only the close afterwards shows
          // the fault.
          EXPECT_TRUE(response.message.keep_alive());
          EXPECT_TRUE(client->ClosedByServer());
          client = std::make_unique<Client>(server.Port());
          break;
      }
    }
    EXPECT_NE(server.StopAndLog().find(" fault:"), std::string::npos);
  }
}

TEST_F(ServerTest, DelaysEveryAnswer) {
  ServerOptions options;
  options.delayMs = 150;
  RunningServer server(*catalog_, options);
  Client client(server.Port());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.Get(kRussiaTarget).message.result_int(), 200);
  EXPECT_EQ(client.Get(flagTarget_, "upload.wikimedia.org").message.result_int(), 200);
  // Two answers on one connection take at least 2 × 150 ms, so the delay applies to each answer,
  // picture and page alike.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(ServerTest, RefusesOtherMethodsAndMalformedRequests) {
  RunningServer server(*catalog_, {});
  Client client(server.Port());
  client.Send("POST " + kRussiaTarget + " HTTP/1.1\r\nHost: ru.wikipedia.org\r\n\r\n");
  const auto post = client.Receive();
  EXPECT_EQ(post.message.result_int(), 405);
  EXPECT_TRUE(post.message.keep_alive());

  // Two spaces leave the target empty. The server answers 400 and then closes, unlike the 405,
  // which keeps the connection.
  client.Send("GET  HTTP/1.1\r\n\r\n");
  const auto malformed = client.Receive();
  EXPECT_EQ(malformed.message.result_int(), 400);
  EXPECT_TRUE(client.ClosedByServer());
}

TEST_F(ServerTest, StopClosesKeptConnections) {
  RunningServer server(*catalog_, {});
  Client client(server.Port());
  ASSERT_EQ(client.Get(kRussiaTarget).message.result_int(), 200);
  server.StopAndLog();
  // The client sits idle on a kept connection, so only the server's Stop can end it.
  EXPECT_TRUE(client.ClosedByServer());
}

}  // namespace
