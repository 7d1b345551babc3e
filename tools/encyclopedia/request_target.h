// Where a request is aimed: the proxy's absolute-form target or a plain path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct RequestTarget {
  std::string host;  // lower case, without the port; empty when neither form names one
  std::string path;  // from the first "/" on, without query and fragment
  bool absolute = false;
};

// "http://host[:port]/path?query" (the form a proxy receives) or "/path" with
// the Host header naming the host. Anything else (another scheme, no path)
// gives nothing.
std::optional<RequestTarget> ParseRequestTarget(std::string_view target,
                                                std::string_view hostHeader);

// `text` with every byte that `keep` refuses written as "%XX".
std::string PercentEscape(std::string_view text, bool (*keep)(unsigned char byte));

// The bytes that "%XX" escapes stand for; a "%" not followed by two hex
// digits stays as it is.
std::string PercentDecode(std::string_view text);
