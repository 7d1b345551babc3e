// Cookies that responses set, kept in memory for the client's lifetime.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CookieJar {
 public:
  using Clock = std::chrono::system_clock;

  // Takes one "Set-Cookie" value received from host for a request to path.
  // Understands name=value with Domain, Path, Expires and Max-Age; a cookie
  // whose Domain does not cover the host is ignored; an expired one removes
  // its stored namesake.
  void Store(std::string_view setCookie, std::string_view host, std::string_view path,
             Clock::time_point now);

  // The "Cookie" value for a request (empty when nothing matches): host-only
  // cookies for their host alone, domain cookies for the domain and its
  // subdomains, paths matched by prefix at a "/" boundary, longest path first.
  std::string HeaderFor(std::string_view host, std::string_view path, Clock::time_point now);

 private:
  struct Cookie {
    std::string name;
    std::string value;
    std::string domain;  // lower case
    bool hostOnly = true;
    std::string path;
    std::optional<Clock::time_point> expires;
  };

  std::vector<Cookie> cookies_;
};

// A cookie date ("Wed, 09 Jun 2021 10:18:14 GMT" and its usual variants), or
// nothing when it cannot be read.
std::optional<CookieJar::Clock::time_point> ParseCookieDate(std::string_view text);
