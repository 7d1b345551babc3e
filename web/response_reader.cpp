/*
 * Reads one HTTP/1.1 answer from a ByteSource: the status line, the header fields, the body framed
 * by status, Transfer-Encoding or Content-Length, and whether the connection can carry another
 * request. Reader buffers received bytes and hands out lines and counted bytes. ReadResponse skips
 * 100 Continue heads, passes each head to onHead, streams a 2xx body to onBody and drains any
 * other body. Failures while reading a successful answer are thrown, while a failed status comes
 * back in ResponseEnd.error.
 */
#include "web/response_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "web/ascii.h"

namespace {

constexpr std::string_view kClosed = "Connection Closed Gracefully.";

// Whether a comma-separated header value holds the token (any letter case).
bool HasToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    if (EqualsNoCase(TrimBlanks(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

enum class Framing { None, Length, Chunked, UntilClose };

// Buffered reading of lines and counted bytes from a source.
class Reader {
 public:
  Reader(ByteSource& source, std::size_t maxLineLength)
      : source_(source), maxLineLength_(maxLineLength) {}

  // One line without its end (LF or CR LF); nothing when the stream ends first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds idle) {
    for (std::size_t scanned = 0;;) {  // bytes after pos_ known to hold no LF
      // The search resumes past bytes already known to hold no LF, so a long line arriving in
      // pieces is not rescanned.
      const std::size_t lf = buffer_.find('\n', pos_ + scanned);
      if (lf != std::string::npos) {
        std::size_t end = lf;
        if (end > pos_ && buffer_[end - 1] == '\r') --end;
        CheckLength(end - pos_);
        std::string line = buffer_.substr(pos_, end - pos_);
        pos_ = lf + 1;
        return line;
      }
      // Without a line end yet the text may hold one more byte: the CR of a CR LF.
      if (buffer_.size() - pos_ > maxLineLength_ + 1) CheckLength(buffer_.size() - pos_);
      scanned = buffer_.size() - pos_;
      // Fill erases consumed bytes and resets pos_ to 0, and scanned counts from pos_, so it stays
      // valid.
      if (!Fill(idle)) return std::nullopt;
    }
  }

  // Up to `count` bytes to sink; false when the stream ends first.
  bool ReadCounted(std::uint64_t count, std::chrono::milliseconds idle,
                   const std::function<void(std::string_view)>& sink) {
    while (count > 0) {
      if (pos_ == buffer_.size() && !Fill(idle)) return false;
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer_.size() - pos_));
      // The view points into buffer_ and lives only during the sink call; the next Fill may move
      // the bytes.
      sink(std::string_view(buffer_).substr(pos_, n));
      pos_ += n;
      count -= n;
    }
    return true;
  }

  void ReadToEnd(std::chrono::milliseconds idle,
                 const std::function<void(std::string_view)>& sink) {
    // Bytes buffered after the head go out first; sink may get an empty view when none were
    // buffered.
    do {
      sink(std::string_view(buffer_).substr(pos_));
      pos_ = buffer_.size();
    } while (Fill(idle));
  }

  // Nothing left over and the stream still open.
  bool Clean() const { return pos_ == buffer_.size() && !ended_; }
  bool Ended() const { return ended_; }

 private:
  void CheckLength(std::size_t length) const {
    if (length > maxLineLength_)
      throw WebError(WebErrorKind::Protocol, "Max line length exceeded.");
  }

  bool Fill(std::chrono::milliseconds idle) {
    if (ended_) return false;
    const std::string_view more = source_.Receive(idle);
    if (more.empty()) {
      ended_ = true;
      return false;
    }
    // Consumed bytes are erased only when more arrive, so the buffer holds the unread part plus
    // the new piece.
    buffer_.erase(0, pos_);
    pos_ = 0;
    buffer_.append(more);
    return true;
  }

  ByteSource& source_;
  std::size_t maxLineLength_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

[[noreturn]] void FailFraming(std::string_view what) {
  throw WebError(WebErrorKind::Protocol, std::string(what));
}

Framing BodyFraming(const ResponseHead& head, std::uint64_t& length) {
  // 1xx, 204 and 304 answers carry no body whatever their headers say.
  if (head.code / 100 == 1 || head.code == 204 || head.code == 304) return Framing::None;
  const auto codings = head.Values("Transfer-Encoding");
  if (!codings.empty()) {
    // Only the last coding of the last Transfer-Encoding field decides: "gzip, chunked" is
    // chunked, "chunked, gzip" is read until close, and Content-Length is then not looked at.
    const std::string_view last = codings.back();
    const std::size_t comma = last.rfind(',');
    const bool chunked = EqualsNoCase(
        TrimBlanks(comma == std::string_view::npos ? last : last.substr(comma + 1)), "chunked");
    return chunked ? Framing::Chunked : Framing::UntilClose;
  }
  const auto lengths = head.Values("Content-Length");
  if (lengths.empty()) return Framing::UntilClose;
  // Every Content-Length field must be plain digits and equal to the first: "10" twice gives 10,
  // "10" and "12" fail, and "10, 10" in one field fails too.
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const std::string_view value = lengths[i];
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
        (i > 0 && n != length)) {
      FailFraming("Invalid Content-Length.");
    }
    length = n;
  }
  return Framing::Length;
}

// A chunked body: size lines in hex (extensions ignored), data, trailers.
// False when the stream ends before the last chunk.
bool ReadChunked(Reader& reader, std::chrono::milliseconds idle,
                 const std::function<void(std::string_view)>& sink) {
  for (;;) {
    const std::optional<std::string> sizeLine = reader.ReadLine(idle);
    if (!sizeLine) return false;
    // Extensions after ";" are cut and blanks trimmed: "1a;name=x" gives 26.
    const std::string_view digits =
        TrimBlanks(std::string_view(*sizeLine).substr(0, sizeLine->find(';')));
    std::uint64_t size = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
      FailFraming("Invalid chunk size.");
    }
    if (size == 0) break;
    if (!reader.ReadCounted(size, idle, sink)) return false;
    const std::optional<std::string> dataEnd = reader.ReadLine(idle);
    if (!dataEnd) return false;
    // The data must be followed directly by a line end; other bytes there mean the size was wrong.
    if (!dataEnd->empty()) FailFraming("Invalid chunk size.");
  }
  // Trailer lines up to the empty line; a stream ending here lost nothing of the body.
  for (std::optional<std::string> trailer;
       (trailer = reader.ReadLine(idle)) && !trailer->empty();) {
  }
  return true;
}

// Reads the body as framed; false when the stream ended short of it.
bool ReadBody(Reader& reader, const ResponseHead& head, std::chrono::milliseconds idle,
              const std::function<void(std::string_view)>& sink) {
  std::uint64_t length = 0;
  switch (BodyFraming(head, length)) {
    case Framing::None:
      return true;
    case Framing::Length:
      return reader.ReadCounted(length, idle, sink);
    case Framing::Chunked:
      return ReadChunked(reader, idle, sink);
    case Framing::UntilClose:
      reader.ReadToEnd(idle, sink);
      return true;
  }
  return true;
}

}  // namespace

std::vector<std::string_view> ResponseHead::Values(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& [fieldName, value] : fields) {
    if (EqualsNoCase(fieldName, name)) values.push_back(value);
  }
  return values;
}

// The second word of the status line is the code: "HTTP/1.1 404 Not Found" gives 404, while no
// space or no number gives -1.
int StatusCode(std::string_view statusLine) {
  const std::size_t space = statusLine.find(' ');
  if (space == std::string_view::npos) return -1;
  std::string_view rest = statusLine.substr(space + 1);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  const std::string_view number = rest.substr(0, rest.find(' '));
  int code = -1;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), code);
  if (number.empty() || ec != std::errc() || end != number.data() + number.size()) return -1;
  return code;
}

ResponseEnd ReadResponse(ByteSource& source, const ResponseLimits& limits,
                         const std::function<void(const ResponseHead&)>& onHead,
                         const std::function<void(std::string_view)>& onBody) {
  Reader reader(source, limits.maxLineLength);
  ResponseHead head;
  do {
    std::optional<std::string> statusLine;
    do {  // empty lines before a status line are stray line ends of an earlier body
      statusLine = reader.ReadLine(limits.readTimeout);
      // An end before any status line is ConnectionClosed, which HttpClient retries once on a kept
      // connection that received nothing since the send.
      if (!statusLine) throw WebError(WebErrorKind::ConnectionClosed, std::string(kClosed));
    } while (statusLine->empty());
    head = ResponseHead{*statusLine, StatusCode(*statusLine), {}};
    const bool success = head.code >= 200 && head.code <= 299;

    for (;;) {
      const std::optional<std::string> line = reader.ReadLine(limits.readTimeout);
      if (!line) {
        // Headers cut off: a 2xx answer fails with a Protocol error, and any other returns its
        // status as the error with the connection not reusable.
        if (success) throw WebError(WebErrorKind::Protocol, "Undefined situation");
        return ResponseEnd{false, WebError(WebErrorKind::HttpStatus, head.statusLine)};
      }
      if (line->empty()) break;
      const std::size_t colon = line->find(':');
      if (colon == std::string::npos) continue;
      head.fields.emplace_back(line->substr(0, colon),
                               TrimBlanks(std::string_view(*line).substr(colon + 1)));
    }
    onHead(head);
  } while (head.code == 100);

  // A "close" token in Connection or Proxy-Connection forbids reuse even after a complete body.
  const bool closeAsked = std::any_of(head.fields.begin(), head.fields.end(), [](const auto& f) {
    return (EqualsNoCase(f.first, "Connection") || EqualsNoCase(f.first, "Proxy-Connection")) &&
           HasToken(f.second, "close");
  });
  // A 2xx answer with a Location header counts as failed, so its body is drained and its status
  // line becomes the error.
  const bool success = head.code >= 200 && head.code <= 299 && head.Values("Location").empty();

  if (success) {
    bool complete;
    try {
      complete = ReadBody(reader, head, limits.readTimeout, onBody);
    } catch (const WebError& e) {
      throw WebError(e.kind(), e.what(), true);
    }
    if (!complete) throw WebError(WebErrorKind::ConnectionClosed, std::string(kClosed), true);
    // Reuse needs no close request, nothing buffered past the body and an open stream.
    return ResponseEnd{!closeAsked && reader.Clean(), std::nullopt};
  }

  // A failed answer's body is read and dropped so that the connection can go on.
  ResponseEnd end{false, WebError(WebErrorKind::HttpStatus, head.statusLine)};
  try {
    // Draining uses the shorter errorBodyTimeout; an UntilClose body always ends the stream, so
    // such a connection is never reused.
    const bool complete = ReadBody(reader, head, limits.errorBodyTimeout, [](std::string_view) {});
    end.reusable = complete && !closeAsked && reader.Clean();
  } catch (const WebError& e) {
    // A drain timeout replaces the error with an HttpStatus "Read Timeout"; any other drain error
    // is swallowed, which keeps the status error and no reuse.
    if (e.kind() == WebErrorKind::ReadTimeout) {
      end.error = WebError(WebErrorKind::HttpStatus, "Read Timeout");
    }
  }
  return end;
}
