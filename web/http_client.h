// The program's HTTP/1.1 client: GET through the proxy (or directly when no
// proxy is set), with cookies kept in memory and the connection kept open
// between requests. Not thread-safe: one request at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "web/cookie_jar.h"

class SocketConnection;

class HttpClient {
 public:
  struct ProxySettings {
    // Every connection goes here; empty means straight to each target host.
    std::string ProxyServer = "127.0.0.1";
    std::uint16_t ProxyPort = 8080;
    bool BasicAuthentication = true;
    std::string ProxyUsername;
    std::string ProxyPassword;
  };
  struct RequestSettings {
    // Header values; an empty one leaves its line out.
    std::string Accept = "text/html, */*";
    std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    std::string ContentType = "text/html";
  };

  ProxySettings ProxyParams;
  RequestSettings Request;
  bool AllowCookies = true;
  // A status or header line longer than this fails the request.
  std::size_t MaxLineLength = 16384;
  std::chrono::milliseconds ConnectTimeout{10000};
  // Longest silence while an answer is awaited or read.
  std::chrono::milliseconds ReadTimeout{60000};
  // Longest silence while the body of a failed answer is read.
  std::chrono::milliseconds ErrorBodyTimeout{2000};

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // GETs the address; the body of a successful (2xx) answer goes to onBody
  // piece by piece as it arrives. Throws WebError on every failure.
  void Get(std::string_view address, const std::function<void(std::string_view)>& onBody);

 private:
  CookieJar cookies_;
  std::unique_ptr<SocketConnection> connection_;
  std::string connectionHost_;  // where connection_ leads
  std::uint16_t connectionPort_ = 0;
};
