/*
 * Splits a written address into scheme, host, port and the path-and-query rest, and rebuilds the
 * absolute form used through a proxy; every parse failure throws a Protocol WebError with an empty
 * message.
 */
#include "web/address.h"

#include <charconv>

#include "web/ascii.h"
#include "web/web_error.h"

namespace {

[[noreturn]] void FailAddress() { throw WebError(WebErrorKind::Protocol, ""); }

}  // namespace

std::string WebAddress::AbsoluteTarget() const {
  return scheme + "://" + host + ":" + std::to_string(port) + rest;
}

std::string WebAddress::Path() const { return rest.substr(0, rest.find('?')); }

WebAddress ParseWebAddress(std::string_view address) {
  address = address.substr(0, address.find('#'));
  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) FailAddress();

  WebAddress result;
  result.scheme = address.substr(0, schemeEnd);
  const std::string_view afterScheme = address.substr(schemeEnd + 3);
  const std::size_t authorityEnd = afterScheme.find_first_of("/?");
  const std::string_view authority = afterScheme.substr(0, authorityEnd);
  const std::string_view rest = authorityEnd == std::string_view::npos
                                    ? std::string_view()
                                    : afterScheme.substr(authorityEnd);
  if (!rest.starts_with('/')) result.rest.push_back('/');
  result.rest.append(rest);

  // The last colon splits off the port, so "h:8080" gives host "h"; with no colon the whole
  // authority is the host.
  const std::size_t colon = authority.rfind(':');
  result.host = authority.substr(0, colon);
  const std::string_view port =
      colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
  if (!port.empty()) {
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), result.port);
    // Fails on port 0, on trailing non-digits such as "80x", or on values above 65535, which
    // from_chars reports as out of range.
    if (ec != std::errc() || end != port.data() + port.size() || result.port == 0) FailAddress();
  } else if (EqualsNoCase(result.scheme, "http")) {
    result.port = 80;
  } else if (EqualsNoCase(result.scheme, "https")) {
    result.port = 443;
  } else {
    FailAddress();
  }
  return result;
}
