// Web addresses as the program writes them, split for a request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct WebAddress {
  std::string scheme;  // as written, e.g. "http"
  std::string host;
  std::uint16_t port = 0;  // the default of the scheme when none is written
  std::string rest;        // path and query, "/" at least; never the "#" part

  // The absolute request target, always with the port: "http://host:80/a".
  std::string AbsoluteTarget() const;
  // The path without the query, for cookie matching.
  std::string Path() const;
};

// Splits scheme "://" host [":" port] rest, dropping everything from "#" on.
// A missing port is 80 for http and 443 for https (any letter case); any other
// scheme without a port, or an address without "://", fails with an empty
// message. Bytes pass unchanged: nothing is percent-encoded or decoded.
WebAddress ParseWebAddress(std::string_view address);
