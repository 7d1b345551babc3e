/*
 * Runs one GET per call over a connection kept between calls. The address is parsed, the request
 * is built with cookies and sent, and the answer is read by ReadResponse, whose head callback
 * stores Set-Cookie values. The connection is reused only for the same host and port, and it is
 * dropped whenever the answer leaves it unusable or an exception passes.
 */
#include "web/http_client.h"

#include "web/address.h"
#include "web/request.h"
#include "web/response_reader.h"
#include "web/socket_connection.h"
#include "web/web_error.h"

// Defined here, where SocketConnection is complete, since unique_ptr needs its full type to
// destroy it.
HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string_view address,
                     const std::function<void(std::string_view)>& onBody) {
  const WebAddress target = ParseWebAddress(address);
  // Through a proxy the socket goes to the proxy, while cookies, Host and the request target still
  // use the address's host.
  const bool throughProxy = !ProxyParams.ProxyServer.empty();
  const std::string& host = throughProxy ? ProxyParams.ProxyServer : target.host;
  const std::uint16_t port = throughProxy ? ProxyParams.ProxyPort : target.port;
  const std::string path = target.Path();

  RequestHeaders headers{Request.Accept,
                         Request.UserAgent,
                         Request.ContentType,
                         ProxyParams.BasicAuthentication,
                         ProxyParams.ProxyUsername,
                         ProxyParams.ProxyPassword,
                         AllowCookies
                             ? cookies_.HeaderFor(target.host, path, CookieJar::Clock::now())
                             : std::string()};
  const std::string request = FormatGetRequest(target, throughProxy, headers);
  const ResponseLimits limits{MaxLineLength, ReadTimeout, ErrorBodyTimeout};
  const auto storeCookies = [&](const ResponseHead& head) {
    if (!AllowCookies) return;
    for (std::string_view setCookie : head.Values("Set-Cookie")) {
      cookies_.Store(setCookie, target.host, path, CookieJar::Clock::now());
    }
  };

  if (connection_ && (connectionHost_ != host || connectionPort_ != port)) connection_.reset();
  // reused is true only on the first pass over a kept connection, so a silently closed one is
  // retried once and a new one never.
  for (bool reused = connection_ != nullptr;; reused = false) {
    if (!connection_) {
      connection_ = std::make_unique<SocketConnection>(host, port, ConnectTimeout);
      connectionHost_ = host;
      connectionPort_ = port;
    }
    ResponseEnd end;
    try {
      connection_->Send(request, ReadTimeout);
      end = ReadResponse(*connection_, limits, storeCookies, onBody);
    } catch (const WebError& e) {
      // A kept connection that the proxy closed meanwhile fails before any
      // answer: the request goes once more on a new connection.
      const bool silentlyClosed =
          (e.kind() == WebErrorKind::ConnectionClosed || e.kind() == WebErrorKind::Socket) &&
          connection_->ReceivedSinceSend() == 0;
      connection_.reset();
      if (reused && silentlyClosed) continue;
      throw;
    } catch (...) {
      connection_.reset();  // the answer was left half read
      throw;
    }
    // The connection is closed before a status error is thrown, so the next call reconnects.
    if (!end.reusable) connection_.reset();
    if (end.error) throw *end.error;
    return;
  }
}
