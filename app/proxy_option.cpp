/*
 * Parses the command line's proxy option into a ProxyChoice. ParseProxyArguments walks the
 * arguments and accepts one --proxy, ParseValue splits its value into a host and an optional port,
 * and ParsePort checks the port. Every refusal leaves as std::invalid_argument, and
 * ApplyProxyChoice then copies the result into the HTTP client.
 */
#include "app/proxy_option.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "web/http_client.h"

namespace {

constexpr std::string_view kOption = "--proxy";

[[noreturn]] void Malformed(std::string_view value, std::string_view why) {
  throw std::invalid_argument("--proxy \"" + std::string(value) + "\": " + std::string(why));
}

bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

bool IsIpv6Character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
         c == '.';
}

std::uint16_t ParsePort(std::string_view value, std::string_view port) {
  // At most five digits keeps std::stoi from overflowing; "65536" passes this test and is refused
  // by the range check, and "0080" reads as 80.
  if (port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Malformed(value, "the port must be a number from 1 to 65535");
  }
  const int number = std::stoi(std::string(port));
  if (number < 1 || number > 65535) Malformed(value, "the port must be a number from 1 to 65535");
  return static_cast<std::uint16_t>(number);
}

ProxyChoice ParseValue(std::string_view value) {
  ProxyChoice choice;
  // An empty value returns the default choice: an empty server and port 8080.
  if (value.empty()) return choice;
  std::string_view host;
  std::string_view rest;
  if (value.front() == '[') {
    const std::size_t close = value.find(']');
    if (close == std::string_view::npos) Malformed(value, "the IPv6 address lacks its \"]\"");
    // For "[::1]:3128" the host is "::1" and rest is ":3128"; requiring a colon refuses a
    // bracketed name or IPv4 address.
    host = value.substr(1, close - 1);
    rest = value.substr(close + 1);
    if (host.find(':') == std::string_view::npos ||
        !std::all_of(host.begin(), host.end(), IsIpv6Character)) {
      Malformed(value, "not an IPv6 address in brackets");
    }
    if (!rest.empty() && rest.front() != ':') Malformed(value, "expected \":PORT\" after \"]\"");
  } else {
    // For "proxy.local:3128" the host ends at the first colon. An unbracketed "::1" leaves an
    // empty host and is refused.
    const std::size_t colon = value.find(':');
    host = value.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : value.substr(colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostNameCharacter) ||
        host.front() == '-' || host.front() == '.') {
      Malformed(value, "expected a host name or an IP address");
    }
  }
  choice.server = std::string(host);
  // rest starts with its colon, which is dropped; a bare trailing colon gives an empty port, which
  // ParsePort refuses.
  if (!rest.empty()) choice.port = ParsePort(value, rest.substr(1));
  return choice;
}

}  // namespace

std::optional<ProxyChoice> ParseProxyArguments(const std::vector<std::string>& arguments) {
  std::optional<ProxyChoice> choice;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::string_view value;
    if (argument == kOption) {
      if (i + 1 == arguments.size()) {
        throw std::invalid_argument("--proxy needs a value: HOST[:PORT], or \"\" for none");
      }
      value = arguments[++i];
    } else if (argument.starts_with(kOption) && argument[kOption.size()] == '=') {
      value = argument.substr(kOption.size() + 1);
    } else {
      throw std::invalid_argument("unknown argument \"" + std::string(argument) +
                                  "\"; the only option is --proxy HOST[:PORT]");
    }
    // The check comes before parsing, so in "--proxy a --proxy b" the value b is never read.
    if (choice) throw std::invalid_argument("--proxy given more than once");
    choice = ParseValue(value);
  }
  return choice;
}

void ApplyProxyChoice(const ProxyChoice& choice, HttpClient& client) {
  // Both fields are written, so an empty server still sets the port to 8080.
  client.ProxyParams.ProxyServer = choice.server;
  client.ProxyParams.ProxyPort = choice.port;
}
