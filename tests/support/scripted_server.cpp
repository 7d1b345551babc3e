/*
 * Runs the scripted loopback HTTP peer on one Boost.Asio io_context, on a thread the constructor
 * starts. An accept loop makes a Session per connection. Each session reads up to a blank line,
 * takes the next Reply from the shared script or the fallback, writes the reply's parts, pausing
 * before some, and then keeps, closes, resets or stalls the connection. The script, the fallback,
 * the recorded requests and the connection count are shared between the test thread and the server
 * thread under the mutex.
 */
#include "tests/support/scripted_server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace net = boost::asio;
using boost::system::error_code;
using net::ip::tcp;

std::string OkResponse(std::string_view body, std::string_view extraHeaders) {
  // The closing "\r\n" ends the header block, so every extra header line must bring its own CR LF.
  // For example, the body "hi" gets "Content-Length: 2".
  std::string response = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\n" + std::string(extraHeaders) + "\r\n";
  response += body;
  return response;
}

struct ScriptedServer::Impl {
  class Session;

  net::io_context context;
  tcp::acceptor acceptor{context};
  // Holding the shared_ptr keeps a stalled session's socket open after its last handler, until
  // Impl is destroyed.
  std::vector<std::shared_ptr<Session>> stalled;  // touched by the server thread only

  mutable std::mutex mutex;
  std::deque<Reply> script;
  std::optional<Reply> fallback;
  std::vector<std::string> requests;
  std::size_t connections = 0;

  std::uint16_t port = 0;
  std::thread thread;

  void Accept();

  // The request is recorded even when no reply follows. The fallback is copied, not consumed, so
  // it answers every later request. Returning nullopt makes the session close the connection.
  std::optional<Reply> Next(std::string request) {
    std::lock_guard lock(mutex);
    requests.push_back(std::move(request));
    if (script.empty()) return fallback;
    Reply reply = std::move(script.front());
    script.pop_front();
    return reply;
  }
};

// One accepted connection: read a request, play the next reply, repeat.
class ScriptedServer::Impl::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Impl& server, tcp::socket socket)
      : server_(server), socket_(std::move(socket)), timer_(server.context) {}

  void ReadRequest() {
    net::async_read_until(socket_, net::dynamic_buffer(input_), "\r\n\r\n",
                          [self = shared_from_this()](const error_code& ec, std::size_t n) {
                            if (!ec) self->OnRequest(n);
                          });
  }

 private:
  void OnRequest(std::size_t n) {
    // n ends just after the blank line. Bytes read past it, such as a pipelined request, stay in
    // input_ for the next read.
    std::optional<Reply> reply = server_.Next(input_.substr(0, n));
    input_.erase(0, n);
    if (!reply) {
      Close();
      return;
    }
    reply_ = std::move(*reply);
    part_ = 0;
    SendPart();
  }

  void SendPart() {
    if (part_ == reply_.parts.size()) {
      Finish();
      return;
    }
    // A zero pause writes at once, without a round through the timer.
    if (reply_.parts[part_].first.count() == 0) {
      WritePart();
      return;
    }
    timer_.expires_after(reply_.parts[part_].first);
    timer_.async_wait([self = shared_from_this()](const error_code& ec) {
      if (!ec) self->WritePart();
    });
  }

  void WritePart() {
    net::async_write(socket_, net::buffer(reply_.parts[part_].second),
                     [self = shared_from_this()](const error_code& ec, std::size_t) {
                       // A failed write ends the session without running the rest of the reply.
                       if (ec) return;
                       ++self->part_;
                       self->SendPart();
                     });
  }

  void Finish() {
    switch (reply_.then) {
      case Reply::Then::Keep:
        ReadRequest();
        break;
      case Reply::Then::Close:
        Close();
        break;
      case Reply::Then::Reset: {
        error_code ignored;
        // Linger on with a zero timeout makes close abort the connection, so the peer sees a reset
        // instead of an orderly close.
        socket_.set_option(net::socket_base::linger(true, 0), ignored);
        socket_.close(ignored);
        break;
      }
      case Reply::Then::Stall:
        server_.stalled.push_back(shared_from_this());
        break;
    }
  }

  void Close() {
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  Impl& server_;
  tcp::socket socket_;
  net::steady_timer timer_;
  std::string input_;
  Reply reply_;
  std::size_t part_ = 0;
};

void ScriptedServer::Impl::Accept() {
  acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
    // An error, such as the acceptor closing, ends the accept loop for good.
    if (ec) return;
    {
      std::lock_guard lock(mutex);
      // Counted under the mutex because ConnectionCount reads it from the test thread.
      ++connections;
    }
    std::make_shared<Session>(*this, std::move(socket))->ReadRequest();
    Accept();
  });
}

ScriptedServer::ScriptedServer() : impl_(std::make_unique<Impl>()) {
  const tcp::endpoint loopback(net::ip::address_v4::loopback(), 0);
  impl_->acceptor.open(loopback.protocol());
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(loopback);
  impl_->acceptor.listen();
  // Binding port 0 lets the system pick a free port, which is read back here.
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->Accept();
  // Accept has already queued work, so run does not return at once.
  impl_->thread = std::thread([this] { impl_->context.run(); });
}

ScriptedServer::~ScriptedServer() {
  // Stopping makes run return, and join waits for that before Impl is destroyed, since the thread
  // uses impl_.
  impl_->context.stop();
  impl_->thread.join();
}

std::uint16_t ScriptedServer::Port() const { return impl_->port; }

void ScriptedServer::Add(Reply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->script.push_back(std::move(reply));
}

void ScriptedServer::SetDefault(Reply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->fallback = std::move(reply);
}

std::vector<std::string> ScriptedServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::size_t ScriptedServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

std::size_t ScriptedServer::ConnectionCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->connections;
}

// Binds an ephemeral port and releases it when the acceptor goes out of scope, leaving nothing
// listening there.
std::uint16_t ClosedPort() {
  net::io_context context;
  tcp::acceptor acceptor(context, tcp::endpoint(net::ip::address_v4::loopback(), 0));
  return acceptor.local_endpoint().port();
}

struct UnansweringListener::Impl {
  net::io_context context;
  tcp::acceptor acceptor{context};
  std::vector<tcp::socket> queued;
};

UnansweringListener::UnansweringListener() : impl_(std::make_unique<Impl>()) {
  const tcp::endpoint loopback(net::ip::address_v4::loopback(), 0);
  impl_->acceptor.open(loopback.protocol());
  impl_->acceptor.bind(loopback);
  // Backlog 0 asks for the smallest possible queue, so the eight attempts below can fill it.
  impl_->acceptor.listen(0);
  // Fill the queue with attempts that are never accepted. The context never
  // runs: the attempts start at once and their handlers are simply dropped.
  for (int i = 0; i < 8; ++i) {
    impl_->queued.emplace_back(impl_->context)
        .async_connect(impl_->acceptor.local_endpoint(), [](const error_code&) {});
  }
}

UnansweringListener::~UnansweringListener() = default;

std::uint16_t UnansweringListener::Port() const { return impl_->acceptor.local_endpoint().port(); }
