// The one command-line option: the proxy, a setting a user must be able to
// change without rebuilding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class HttpClient;

inline constexpr std::uint16_t kDefaultProxyPort = 8080;

struct ProxyChoice {
  std::string server;  // host name, IPv4 or IPv6 address (no brackets); empty: direct
  std::uint16_t port = kDefaultProxyPort;
};

// Reads "--proxy HOST[:PORT]" or "--proxy=HOST[:PORT]" from the arguments
// after the program name. PORT defaults to 8080, an IPv6 address stands in
// brackets, an empty value means a direct connection. No option gives
// nullopt (the window's designed proxy holds). Throws std::invalid_argument
// with a UTF-8 message for a malformed value, a repeated option or any other
// argument.
std::optional<ProxyChoice> ParseProxyArguments(const std::vector<std::string>& arguments);

// Puts the chosen proxy into the client's settings, the rest untouched.
void ApplyProxyChoice(const ProxyChoice& choice, HttpClient& client);
