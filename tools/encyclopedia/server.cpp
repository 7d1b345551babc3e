/*
 * Serves HTTP/1.1 on loopback with Boost.Asio and Beast. StandinServer holds a shared
 * StandinServerState with the acceptor, options, request counter and weak pointers to open
 * Sessions. Each accepted socket becomes a Session that reads a request, asks the catalog for a
 * Reply and frames it with Frame, optionally spoiling or delaying it. The Session then writes the
 * reply and either reads again or closes. Stop closes the acceptor and every live session so
 * io_context::run returns; handlers keep their objects alive by capturing shared_from_this.
 */
#include "tools/encyclopedia/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/encyclopedia/request_target.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr std::size_t kChunkSize = 8192;
constexpr std::string_view kNotFound =
    "<html><head><title>404 Not Found</title></head><body><h1>404 Not Found</h1></body></html>\n";
constexpr std::string_view kMethodNotAllowed = "Only GET and HEAD here.\n";

// A whole response as bytes, with the offset of its body so a fault can cut it.
struct Framed {
  std::string bytes;
  std::size_t bodyStart = 0;
};

// withBody false, used for HEAD, stops after the blank line but still announces the full
// Content-Length. Chunked bodies go out in 8192-byte chunks with hex sizes: a 10000-byte body
// gives "2000" and "710", then the zero chunk.
Framed Frame(const Reply& reply, bool withBody, bool keepAlive) {
  Framed framed;
  auto& out = framed.bytes;
  out = "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(reply.reason) + "\r\n";
  out += "Server: encyclopedia-standin\r\n";
  out += "Content-Type: " + std::string(reply.contentType) + "\r\n";
  out += reply.chunked ? std::string("Transfer-Encoding: chunked\r\n")
                       : "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  framed.bodyStart = out.size();
  if (!withBody) return framed;
  if (!reply.chunked) {
    out += reply.body;
    return framed;
  }
  for (std::size_t at = 0; at < reply.body.size(); at += kChunkSize) {
    const auto chunk = reply.body.substr(at, kChunkSize);
    char size[20];
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    out += size;
    out += chunk;
    out += "\r\n";
  }
  out += "0\r\n\r\n";
  return framed;
}

// Request targets carry raw Windows-1251 bytes; the log stays plain ASCII.
std::string Printable(std::string_view text) {
  // Keeps printable ASCII except space; spaces, control bytes and high bytes become %XX, so each
  // log entry stays one ASCII line.
  return PercentEscape(text, [](unsigned char byte) { return byte > 0x20 && byte < 0x7F; });
}

std::string_view FaultName(FailMode mode) {
  switch (mode) {
    case FailMode::kNotFound:
      return "404";
    case FailMode::kCutBody:
      return "cut";
    case FailMode::kCloseConnection:
      return "close";
  }
  return "";
}

class Session;

}  // namespace

struct StandinServerState : std::enable_shared_from_this<StandinServerState> {
  StandinServerState(asio::io_context& io, const Catalog& catalog, const ServerOptions& options,
                     std::ostream& log)
      : catalog(catalog), options(options), log(log), acceptor(io) {
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), options.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
  }

  void Accept();

  const Catalog& catalog;
  const ServerOptions options;
  std::ostream& log;
  tcp::acceptor acceptor;
  // Weak, so a finished session frees itself; Accept prunes expired entries and Stop closes the
  // live ones.
  std::vector<std::weak_ptr<Session>> sessions;
  unsigned long long requests = 0;
  bool stopped = false;
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::shared_ptr<StandinServerState> state)
      : socket_(std::move(socket)), timer_(socket_.get_executor()), state_(std::move(state)) {
    error_code ec;
    const auto peer = socket_.remote_endpoint(ec);
    peer_ = ec ? "?" : peer.address().to_string() + ":" + std::to_string(peer.port());
  }

  void Read() {
    // A fresh parser for each request, while buffer_ persists so bytes already read past the
    // previous message are not lost.
    parser_.emplace();
    http::async_read(socket_, buffer_, *parser_,
                     [self = shared_from_this()](error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void Close() {
    error_code ignored;
    timer_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  void OnRead(error_code ec) {
    // Beast's HTTP errors share one category, so this singles out parse errors. end_of_stream and
    // partial_message count as the client leaving, and a 400 is sent and the connection closed.
    const bool malformed =
        ec && ec.category() == http::make_error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message;
    if (malformed) {
      state_->log << peer_ << " malformed request (" << ec.message() << ") 400" << std::endl;
      Send(Frame({400, "Bad Request", "text/plain", "Bad Request\n"}, true, false).bytes, false);
      return;
    }
    // Anything else is the client going away or the server stopping.
    if (ec) {
      Close();
      return;
    }
    Respond(parser_->get());
  }

  void Respond(const http::request<http::empty_body>& request) {
    // The count runs across all connections from 1. With failEvery 3, requests 3, 6, 9... are
    // spoiled whichever connection carries them.
    const auto number = ++state_->requests;
    const auto& options = state_->options;
    const bool head = request.method() == http::verb::head;
    const Reply reply = request.method() == http::verb::get || head
                            ? state_->catalog.Answer(request.target(), request[http::field::host])
                            : Reply{405, "Method Not Allowed", "text/plain", kMethodNotAllowed};
    const bool fault = options.failEvery > 0 && number % options.failEvery == 0;
    const bool keepAlive = request.keep_alive() && reply.status != 400;
    auto framed = fault && options.failMode == FailMode::kNotFound
                      ? Frame({404, "Not Found", "text/html", kNotFound}, !head, keepAlive)
                      : Frame(reply, !head, keepAlive);
    if (fault && options.failMode == FailMode::kCutBody) {
      // Keeps the headers and half the body, rounded down: for a 1001-byte body, 500 bytes go out
      // while the header still says 1001.
      framed.bytes.resize(framed.bodyStart + (framed.bytes.size() - framed.bodyStart) / 2);
    }

    // The status is read from the framed bytes at offset 9, right after "HTTP/1.1 ", so a 404
    // fault logs 404. The size logged is the body as sent, after any cut.
    state_->log << peer_ << " \"" << request.method_string() << " " << Printable(request.target())
                << " HTTP/" << request.version() / 10 << "." << request.version() % 10 << "\" "
                << framed.bytes.substr(9, 3) << " " << framed.bytes.size() - framed.bodyStart;
    if (fault) state_->log << " fault:" << FaultName(options.failMode);
    state_->log << std::endl;

    // A cut body or a dropped connection ends the connection whatever the
    // headers promised.
    const bool close = !keepAlive || (fault && options.failMode != FailMode::kNotFound);
    if (options.delayMs <= 0) {
      Send(std::move(framed.bytes), !close);
      return;
    }
    // Close cancels this timer, and the cancelled wait returns without sending.
    timer_.expires_after(std::chrono::milliseconds(options.delayMs));
    timer_.async_wait(
        [self = shared_from_this(), bytes = std::move(framed.bytes), close](error_code ec) mutable {
          if (ec) return;
          self->Send(std::move(bytes), !close);
        });
  }

  void Send(std::string bytes, bool keepOpen) {
    // async_write only refers to the buffer, so out_ must hold the bytes until the write
    // completes.
    out_ = std::move(bytes);
    asio::async_write(socket_, asio::buffer(out_),
                      [self = shared_from_this(), keepOpen](error_code ec, std::size_t) {
                        if (ec || !keepOpen) {
                          self->Close();
                        } else {
                          self->Read();
                        }
                      });
  }

  tcp::socket socket_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
  std::shared_ptr<StandinServerState> state_;
  std::string out_;
  std::string peer_;
};

}  // namespace

void StandinServerState::Accept() {
  acceptor.async_accept([self = shared_from_this()](error_code ec, tcp::socket socket) {
    // After Stop, the pending accept completes and the loop ends here; any socket it brought is
    // dropped.
    if (self->stopped) return;
    if (!ec) {
      std::erase_if(self->sessions, [](const auto& session) { return session.expired(); });
      auto session = std::make_shared<Session>(std::move(socket), self);
      self->sessions.push_back(session);
      session->Read();
    }
    self->Accept();
  });
}

StandinServer::StandinServer(asio::io_context& io, const Catalog& catalog,
                             const ServerOptions& options, std::ostream& log)
    : state_(std::make_shared<StandinServerState>(io, catalog, options, log)) {
  // Accept needs shared_from_this, which only works once make_shared has finished, so the loop
  // starts here.
  state_->Accept();
}

StandinServer::~StandinServer() = default;

unsigned short StandinServer::Port() const { return state_->acceptor.local_endpoint().port(); }

void StandinServer::Stop() {
  // Posted, so the closing happens on the io_context's executor, where the handlers it races with
  // run.
  asio::post(state_->acceptor.get_executor(), [state = state_] {
    state->stopped = true;
    error_code ignored;
    state->acceptor.close(ignored);
    for (const auto& weak : state->sessions) {
      if (const auto session = weak.lock()) session->Close();
    }
    state->sessions.clear();
  });
}
