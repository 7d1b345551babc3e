/*
 * Makes one TCP connection with Boost.Asio and Beast. Each call starts an asynchronous operation
 * on a private io_context and runs that context until the operation ends, so the call blocks until
 * it is done or the stream deadline set just before it fires. Socket failures become WebError,
 * using Windows-socket numbers and texts. A deadline that fires during Send or Receive becomes
 * ReadTimeout instead. Receive reuses one buffer and counts the bytes received since the last
 * Send.
 */
#include "web/socket_connection.h"

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "web/web_error.h"

namespace net = boost::asio;
namespace beast = boost::beast;
using boost::system::error_code;

namespace {

// The same numbers and texts on every platform: those of Windows sockets.
WebError SocketError(const error_code& ec) {
  struct Known {
    error_code code;
    int number;
    const char* text;
  };
  const Known known[] = {
      {net::error::connection_refused, 10061, "Connection refused."},
      {net::error::timed_out, 10060, "Connection timed out."},
      {beast::error::timeout, 10060, "Connection timed out."},
      {net::error::host_not_found, 11001, "Host not found."},
      {net::error::host_not_found_try_again, 11001, "Host not found."},
      {net::error::connection_reset, 10054, "Connection reset by peer."},
      {net::error::connection_aborted, 10053, "Software caused connection abort."},
      {net::error::broken_pipe, 10053, "Software caused connection abort."},
      {net::error::network_unreachable, 10051, "Network is unreachable."},
      {net::error::host_unreachable, 10065, "No route to host."},
      {net::error::network_down, 10050, "Network is down."},
  };
  // A code missing from the table keeps the platform's own number and message. For example,
  // connection_refused yields "Socket Error # 10061\nConnection refused.".
  int number = ec.value();
  std::string text = ec.message();
  for (const Known& k : known) {
    if (ec == k.code) {
      number = k.number;
      text = k.text;
      break;
    }
  }
  return WebError(WebErrorKind::Socket, "Socket Error # " + std::to_string(number) + "\n" + text);
}

}  // namespace

struct SocketConnection::Impl {
  net::io_context context;
  beast::tcp_stream stream{context};
  std::array<char, 64 * 1024> buffer;
  std::uint64_t received = 0;

  // Runs the operation started on the context to its end.
  void Run() {
    // run() returns once it has no work left and leaves the context stopped, so without restart()
    // every later run() would return at once without doing the operation.
    context.restart();
    context.run();
  }
};

SocketConnection::SocketConnection(const std::string& host, std::uint16_t port,
                                   std::chrono::milliseconds connectTimeout)
    : impl_(std::make_unique<Impl>()) {
  net::ip::tcp::resolver resolver(impl_->context);
  error_code ec;
  // numeric_service makes the port string be read only as a number, never looked up as a service
  // name.
  const auto endpoints =
      resolver.resolve(host, std::to_string(port), net::ip::resolver_base::numeric_service, ec);
  if (ec) throw SocketError(ec);

  impl_->stream.expires_after(connectTimeout);
  // The handler captures ec by reference and runs inside Run on this thread, so ec is set before
  // the check below. A connect deadline arrives as beast's timeout, which maps to 10060.
  impl_->stream.async_connect(endpoints, [&](const error_code& e, const auto&) { ec = e; });
  impl_->Run();
  if (ec) throw SocketError(ec);
}

SocketConnection::~SocketConnection() = default;

void SocketConnection::Send(std::string_view bytes, std::chrono::milliseconds timeout) {
  error_code ec;
  // The count is cleared here so that ReceivedSinceSend covers only the answer to these bytes.
  impl_->received = 0;
  impl_->stream.expires_after(timeout);
  net::async_write(impl_->stream, net::buffer(bytes.data(), bytes.size()),
                   [&](const error_code& e, std::size_t) { ec = e; });
  impl_->Run();
  if (ec == beast::error::timeout) throw WebError(WebErrorKind::ReadTimeout, "Read Timeout");
  if (ec) throw SocketError(ec);
}

std::string_view SocketConnection::Receive(std::chrono::milliseconds idle) {
  error_code ec;
  std::size_t n = 0;
  impl_->stream.expires_after(idle);
  impl_->stream.async_read_some(net::buffer(impl_->buffer),
                                [&](const error_code& e, std::size_t count) {
                                  ec = e;
                                  n = count;
                                });
  impl_->Run();
  // When the peer closes, an empty view is returned and nothing is added to the count.
  if (ec == net::error::eof) return {};
  if (ec == beast::error::timeout) throw WebError(WebErrorKind::ReadTimeout, "Read Timeout");
  if (ec) throw SocketError(ec);
  impl_->received += n;
  // The view points into the shared buffer, and the next Receive overwrites it.
  return std::string_view(impl_->buffer.data(), n);
}

std::uint64_t SocketConnection::ReceivedSinceSend() const { return impl_->received; }
