// Where a response's bytes come from: a socket, or memory in tests.
#pragma once

#include <chrono>
#include <string_view>

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The next bytes received, waiting up to `idle` for the first of them; an
  // empty view at the end of the stream. The view stays valid until the next
  // call. Throws WebError: ReadTimeout when nothing came in time, Socket on a
  // socket failure.
  virtual std::string_view Receive(std::chrono::milliseconds idle) = 0;
};
