// Failures of a web request. what() is the message the user sees (UTF-8);
// kind() tells callers that treat failures differently which one happened.
#pragma once

#include <stdexcept>
#include <string>

enum class WebErrorKind {
  // The server answered with a complete status line and the answer is a failure:
  // every non-2xx status, a redirect or "Location" header, "Read Timeout" while
  // the body of such an answer was read. The message is the status line as sent.
  HttpStatus,
  // The download's target file cannot be created or put in place:
  // "Cannot create file "<full path>". <reason>".
  FileCreate,
  // The connection cannot be made or the socket failed: refused, unreachable,
  // host not found, the connect time limit, a reset. "Socket Error # <n>\n<text>".
  Socket,
  // The connection closed before any answer, or in the middle of a body:
  // "Connection Closed Gracefully.".
  ConnectionClosed,
  // Nothing arrived for the read time limit while an answer was awaited or read:
  // "Read Timeout".
  ReadTimeout,
  // The answer breaks the protocol: "Max line length exceeded.", "Undefined
  // situation" (a 2xx header cut off), a bad body framing; also an address whose
  // scheme is neither http nor https and names no port (empty message).
  Protocol,
};

class WebError : public std::runtime_error {
 public:
  WebError(WebErrorKind kind, const std::string& message, bool answered = false)
      : std::runtime_error(message), kind_(kind), answered_(answered) {}

  WebErrorKind kind() const noexcept { return kind_; }

  // Whether the failure came after the complete status line of this request's
  // answer: then it concerns this address alone (every HttpStatus failure, and
  // a successful answer whose body was cut, stalled or badly framed), not the
  // way to the server.
  bool answered() const noexcept { return answered_ || kind_ == WebErrorKind::HttpStatus; }

 private:
  WebErrorKind kind_;
  bool answered_;
};
