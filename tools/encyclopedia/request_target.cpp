#include "tools/encyclopedia/request_target.h"

#include <cctype>
#include <cstdio>

namespace {

std::string HostWithoutPort(std::string_view authority) {
  // Cuts at the first ':', so "Example.org:8080" gives "example.org"; an empty header gives an
  // empty host.
  authority = authority.substr(0, authority.find(':'));
  std::string host;
  for (const char c : authority) {
    host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return host;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only text is folded, so prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<RequestTarget> ParseRequestTarget(std::string_view target,
                                                std::string_view hostHeader) {
  RequestTarget parsed;
  if (StartsWithNoCase(target, "http://")) {
    target.remove_prefix(7);
    const auto slash = target.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    parsed.host = HostWithoutPort(target.substr(0, slash));
    parsed.absolute = true;
    target.remove_prefix(slash);
  } else if (target.starts_with('/')) {
    parsed.host = HostWithoutPort(hostHeader);
  } else {
    return std::nullopt;
  }
  parsed.path = target.substr(0, target.find_first_of("?#"));
  return parsed;
}

std::string PercentEscape(std::string_view text, bool (*keep)(unsigned char byte)) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (keep(byte)) {
      escaped += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      escaped += escape;
    }
  }
  return escaped;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // i + 2 < size requires both digits, so a final "%4" or "%zz" is copied as is, while "%41"
    // becomes "A".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}
