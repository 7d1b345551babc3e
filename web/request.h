// The bytes of a GET request, exactly as they go out.
#pragma once

#include <string>
#include <string_view>

#include "web/address.h"

struct RequestHeaders {
  std::string accept;
  std::string userAgent;
  std::string contentType;
  // Sends "Proxy-Authorization: Basic" with Base64 of "user:password".
  bool proxyAuthorization = false;
  std::string proxyUsername;
  std::string proxyPassword;
  std::string cookies;  // the "Cookie" value, empty for no line
};

// "GET <target> HTTP/1.1" and the header lines in the fixed order Content-Type,
// Host, Accept, User-Agent, Proxy-Authorization, Cookie; a line whose value is
// empty is left out. Through a proxy the target is absolute and carries the
// port; a direct request carries the path and query only.
std::string FormatGetRequest(const WebAddress& address, bool throughProxy,
                             const RequestHeaders& headers);

std::string Base64(std::string_view bytes);
