// Reading one answer to a GET: status line, header lines, body framing.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/byte_source.h"
#include "web/web_error.h"

struct ResponseHead {
  std::string statusLine;  // as sent, without its line end
  int code = -1;           // -1 when the status line holds no number
  std::vector<std::pair<std::string, std::string>> fields;  // in order, values trimmed

  // The values of every field with this name (any letter case).
  std::vector<std::string_view> Values(std::string_view name) const;
};

struct ResponseLimits {
  std::size_t maxLineLength = 16384;
  std::chrono::milliseconds readTimeout{60000};      // any wait for data
  std::chrono::milliseconds errorBodyTimeout{2000};  // the body of a failed answer
};

struct ResponseEnd {
  bool reusable = false;          // the connection may carry the next request
  std::optional<WebError> error;  // the answer is a failure (status line, "Read Timeout")
};

// Reads one final answer from source, skipping 100 answers. Every head read
// (the 100s included) goes to onHead. A 2xx answer without "Location" is a
// success and its body goes to onBody piece by piece; any other answer is a
// failure whose body is read and dropped. Failures that leave the connection
// unusable (closed, stalled, malformed) are thrown as WebError.
ResponseEnd ReadResponse(ByteSource& source, const ResponseLimits& limits,
                         const std::function<void(const ResponseHead&)>& onHead,
                         const std::function<void(std::string_view)>& onBody);

// The status code of a status line: the number after its first space, or -1.
int StatusCode(std::string_view statusLine);
