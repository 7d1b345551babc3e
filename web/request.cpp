/*
 * Builds the text of a GET request and the Base64 of the proxy's Basic credentials.
 */
#include "web/request.h"

#include <algorithm>
#include <cstdint>

namespace {

void AddLine(std::string& request, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  request.append(name).append(": ").append(value).append("\r\n");
}

}  // namespace

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters per started group of three bytes: 5 bytes give 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // Only n+1 of the four characters carry input bits and the rest are "=": "M" gives "TQ==".
      out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return out;
}

std::string FormatGetRequest(const WebAddress& address, bool throughProxy,
                             const RequestHeaders& headers) {
  std::string request = "GET ";
  request += throughProxy ? address.AbsoluteTarget() : address.rest;
  request += " HTTP/1.1\r\n";
  AddLine(request, "Content-Type", headers.contentType);
  // Port 80 is left out of Host whatever the scheme, so https on 443 writes "host:443".
  AddLine(request, "Host",
          address.port == 80 ? address.host : address.host + ":" + std::to_string(address.port));
  AddLine(request, "Accept", headers.accept);
  AddLine(request, "User-Agent", headers.userAgent);
  // Credentials go out only through a proxy, and even an empty user and password are sent.
  if (throughProxy && headers.proxyAuthorization) {
    AddLine(request, "Proxy-Authorization",
            "Basic " + Base64(headers.proxyUsername + ":" + headers.proxyPassword));
  }
  AddLine(request, "Cookie", headers.cookies);
  request += "\r\n";
  return request;
}
