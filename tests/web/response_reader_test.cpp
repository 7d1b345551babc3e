/*
 * Tests ReadResponse, which pulls bytes from a ByteSource, hands each response head to one
 * callback and body pieces to another, and returns a ResponseEnd. That end says whether the
 * connection may be reused and carries any error from a failed answer. MemorySource feeds fixed
 * pieces and records the wait passed to each Receive. Read folds both returned and thrown failures
 * into one Outcome. The table and later tests pin framing, status handling, limits, timeouts, and
 * robustness against cut, split and random input.
 */
#include "web/response_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Hands out the pieces in order, then ends the stream, or, when stalling,
// times out the way a silent socket does. Remembers the waits asked for.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::vector<std::string> pieces, bool stallAtEnd = false)
      : pieces_(std::move(pieces)), stallAtEnd_(stallAtEnd) {}

  // Records the idle limit before anything else, including on the final empty or throwing call, so
  // tests can see which limit the reader used last. The returned view points into pieces_ and
  // stays valid while the source lives.
  std::string_view Receive(std::chrono::milliseconds idle) override {
    waits.push_back(idle);
    if (next_ < pieces_.size()) return pieces_[next_++];
    if (stallAtEnd_) throw WebError(WebErrorKind::ReadTimeout, "Read Timeout");
    return {};
  }

  std::vector<std::chrono::milliseconds> waits;

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  bool stallAtEnd_;
};

// success is set only when ReadResponse returned without an error. reusable keeps its false
// default when a WebError was thrown.
struct Outcome {
  bool success = false;
  std::string body;
  bool reusable = false;
  std::string message;
  WebErrorKind kind = WebErrorKind::Protocol;
};

// A failed answer read to its end comes back inside ResponseEnd, while other failures are thrown;
// both fill message and kind. Exceptions of other types propagate and fail the test.
Outcome Read(ByteSource& source, const ResponseLimits& limits = {},
             std::vector<ResponseHead>* heads = nullptr) {
  Outcome outcome;
  try {
    const ResponseEnd end = ReadResponse(
        source, limits,
        [&](const ResponseHead& head) {
          if (heads) heads->push_back(head);
        },
        [&](std::string_view piece) { outcome.body += piece; });
    outcome.reusable = end.reusable;
    if (end.error) {
      outcome.message = end.error->what();
      outcome.kind = end.error->kind();
    } else {
      outcome.success = true;
    }
  } catch (const WebError& e) {
    outcome.message = e.what();
    outcome.kind = e.kind();
  }
  return outcome;
}

// The whole response comes as one piece followed by end of stream, not a stall.
Outcome Read(const std::string& bytes, const ResponseLimits& limits = {}) {
  MemorySource source({bytes});
  return Read(source, limits);
}

struct OutcomeCase {
  const char* name;
  std::string response;
  Outcome expected;
};

Outcome Success(std::string body, bool reusable) {
  return {true, std::move(body), reusable, "", {}};
}
// reusable is passed as true only for failures whose answer was read cleanly to its end.
Outcome Failure(std::string message, WebErrorKind kind, bool reusable = false) {
  return {false, "", reusable, std::move(message), kind};
}

// Makes gtest print a parameter as its case name instead of the raw response bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// Chunked framing wins over Content-Length and accepts extensions, trailers and a size with a
// trailing space. Location on a 200, a 3xx, a 1xx other than 100, a missing number and garbage are
// HttpStatus failures. A cut success header is a Protocol error, but a cut failure head still
// reports its status line.
class ResponseOutcomeTest : public testing::TestWithParam<OutcomeCase> {};

// The body is compared only on success and the kind only on failure.
TEST_P(ResponseOutcomeTest, EndsAsExpected) {
  const OutcomeCase& c = GetParam();
  const Outcome got = Read(c.response);
  EXPECT_EQ(got.success, c.expected.success);
  EXPECT_EQ(got.message, c.expected.message);
  EXPECT_EQ(got.reusable, c.expected.reusable);
  if (c.expected.success) {
    EXPECT_EQ(got.body, c.expected.body);
  } else {
    EXPECT_EQ(got.kind, c.expected.kind);
  }
}

// 16381 characters plus "X: " make 16384, the default line limit. LineAtTheLimit passes and
// LongHeaderLine, one character longer, fails.
const std::string kLongValue(16384 - 3, 'v');  // "X: " + value is exactly the limit

// Reuse requires a known body end with nothing after it. Bodies read until close, extra bytes
// after the body, and Connection or Proxy-Connection close in any letter case all give false.
// Status failures read to a known end keep the connection. A failure with no length where a body
// may follow, such as the 401 or RawLineKept, does not.
INSTANTIATE_TEST_SUITE_P(
    Table, ResponseOutcomeTest,
    testing::Values(
        OutcomeCase{"ContentLength", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
                    Success("hello", true)},
        OutcomeCase{"Chunked",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"
                    "6;ext=1\r\n world\r\nA \r\n0123456789\r\n0\r\nX-Trailer: t\r\n\r\n",
                    Success("hello world0123456789", true)},
        OutcomeCase{"ChunkedWinsOverLength",
                    "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n"
                    "2\r\nab\r\n0\r\n\r\n",
                    Success("ab", true)},
        OutcomeCase{"UntilClose", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\nno length",
                    Success("no length", false)},
        OutcomeCase{"LfOnlyLines", "HTTP/1.1 200 OK\nContent-Length: 2\n\nhi", Success("hi", true)},
        OutcomeCase{"NoContent", "HTTP/1.1 204 No Content\r\n\r\n", Success("", true)},
        OutcomeCase{"ContinueSkipped",
                    "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx",
                    Success("x", true)},
        OutcomeCase{"ConnectionClose",
                    "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx",
                    Success("x", false)},
        OutcomeCase{"ProxyConnectionClose",
                    "HTTP/1.1 200 OK\r\nProxy-Connection: CLOSE\r\nContent-Length: 1\r\n\r\nx",
                    Success("x", false)},
        OutcomeCase{"KeepAliveToken",
                    "HTTP/1.1 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 1\r\n\r\nx",
                    Success("x", true)},
        OutcomeCase{"BytesAfterTheBodyDropTheConnection",
                    "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nxHTTP/1.1 200 OK\r\n",
                    Success("x", false)},
        OutcomeCase{"LineAtTheLimit", "HTTP/1.1 200 OK\r\nX: " + kLongValue + "\r\n\r\n",
                    Success("", false)},
        OutcomeCase{"Redirect",
                    "HTTP/1.1 301 Moved Permanently\r\nLocation: https://h/\r\nContent-Length: 0"
                    "\r\n\r\n",
                    Failure("HTTP/1.1 301 Moved Permanently", WebErrorKind::HttpStatus, true)},
        OutcomeCase{"RedirectWithoutLocation", "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n",
                    Failure("HTTP/1.1 302 Found", WebErrorKind::HttpStatus, true)},
        OutcomeCase{"LocationOnSuccess",
                    "HTTP/1.1 200 OK\r\nLocation: /x\r\nContent-Length: 3\r\n\r\nabc",
                    Failure("HTTP/1.1 200 OK", WebErrorKind::HttpStatus, true)},
        OutcomeCase{"NotModified", "HTTP/1.1 304 Not Modified\r\n\r\n",
                    Failure("HTTP/1.1 304 Not Modified", WebErrorKind::HttpStatus, true)},
        OutcomeCase{"NotFoundBodyDropped",
                    "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found",
                    Failure("HTTP/1.1 404 Not Found", WebErrorKind::HttpStatus, true)},
        OutcomeCase{
            "ProxyAuthentication",
            "HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n",
            Failure("HTTP/1.1 407 Proxy Authentication Required", WebErrorKind::HttpStatus, true)},
        OutcomeCase{"Unauthorized", "HTTP/1.0 401 Unauthorized\r\n\r\n",
                    Failure("HTTP/1.0 401 Unauthorized", WebErrorKind::HttpStatus)},
        OutcomeCase{"ServerError", "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\n\r\n",
                    Failure("HTTP/1.1 503 Service Unavailable", WebErrorKind::HttpStatus)},
        OutcomeCase{"OtherInformational", "HTTP/1.1 101 Switching Protocols\r\n\r\n",
                    Failure("HTTP/1.1 101 Switching Protocols", WebErrorKind::HttpStatus, true)},
        OutcomeCase{"NoNumber", "HTTP/1.1 OK\r\nContent-Length: 0\r\n\r\n",
                    Failure("HTTP/1.1 OK", WebErrorKind::HttpStatus, true)},
        OutcomeCase{"RawLineKept", "HTTP/1.1  404\tgone  \r\n\r\n",
                    Failure("HTTP/1.1  404\tgone  ", WebErrorKind::HttpStatus)},
        OutcomeCase{"Garbage", "garbage\r\n\r\n", Failure("garbage", WebErrorKind::HttpStatus)},
        OutcomeCase{"NothingAtAll", "",
                    Failure("Connection Closed Gracefully.", WebErrorKind::ConnectionClosed)},
        OutcomeCase{"CutStatusLine", "HTTP/1.1 200",
                    Failure("Connection Closed Gracefully.", WebErrorKind::ConnectionClosed)},
        OutcomeCase{"CutSuccessHeader", "HTTP/1.1 200 OK\r\nContent-Le",
                    Failure("Undefined situation", WebErrorKind::Protocol)},
        OutcomeCase{"CutFailureHeader", "HTTP/1.1 404 Not Found\r\nContent-Le",
                    Failure("HTTP/1.1 404 Not Found", WebErrorKind::HttpStatus)},
        OutcomeCase{"ShortLengthBody", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
                    Failure("Connection Closed Gracefully.", WebErrorKind::ConnectionClosed)},
        OutcomeCase{"ChunkCut", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel",
                    Failure("Connection Closed Gracefully.", WebErrorKind::ConnectionClosed)},
        OutcomeCase{"LastChunkMissing",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
                    Failure("Connection Closed Gracefully.", WebErrorKind::ConnectionClosed)},
        OutcomeCase{"ShortErrorBody", "HTTP/1.1 500 Oops\r\nContent-Length: 10\r\n\r\nabc",
                    Failure("HTTP/1.1 500 Oops", WebErrorKind::HttpStatus)},
        OutcomeCase{"LongHeaderLine", "HTTP/1.1 200 OK\r\nX: " + kLongValue + "v\r\n\r\n",
                    Failure("Max line length exceeded.", WebErrorKind::Protocol)},
        OutcomeCase{"LongLineWithoutEnd", "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'v'),
                    Failure("Max line length exceeded.", WebErrorKind::Protocol)},
        OutcomeCase{"LongStatusLine", "HTTP/1.1 200 " + std::string(16384, 'O') + "\r\n\r\n",
                    Failure("Max line length exceeded.", WebErrorKind::Protocol)},
        OutcomeCase{"BadChunkSize",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n",
                    Failure("Invalid chunk size.", WebErrorKind::Protocol)},
        OutcomeCase{"HugeChunkSize",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                    "fffffffffffffffffffff\r\nab\r\n0\r\n\r\n",
                    Failure("Invalid chunk size.", WebErrorKind::Protocol)},
        OutcomeCase{"ChunkLongerThanSaid",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n",
                    Failure("Invalid chunk size.", WebErrorKind::Protocol)},
        OutcomeCase{"BadContentLength", "HTTP/1.1 200 OK\r\nContent-Length: 1x\r\n\r\nab",
                    Failure("Invalid Content-Length.", WebErrorKind::Protocol)},
        OutcomeCase{"ConflictingContentLengths",
                    "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
                    Failure("Invalid Content-Length.", WebErrorKind::Protocol)}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

// The code is the digits after the first run of spaces. It is -1 when there is no space, no
// digits, or a letter directly after the digits.
TEST(StatusCodeTest, IsTheNumberAfterTheFirstSpace) {
  EXPECT_EQ(StatusCode("HTTP/1.1 404 Not Found"), 404);
  EXPECT_EQ(StatusCode("HTTP/1.1   200"), 200);
  EXPECT_EQ(StatusCode("HTTP/1.1 OK"), -1);
  EXPECT_EQ(StatusCode("HTTP/1.1 200OK"), -1);
  EXPECT_EQ(StatusCode("HTTP/1.1"), -1);
  EXPECT_EQ(StatusCode(""), -1);
}

// The 100 head is reported although it is skipped for the body. Header names match regardless of
// case, and values lose surrounding spaces.
TEST(ResponseReaderTest, EveryHeadGoesToTheCallerTheContinueIncluded) {
  MemorySource source({"HTTP/1.1 100 Continue\r\nSet-Cookie: a=1\r\n\r\n",
                       "HTTP/1.1 404 Not Found\r\nSet-Cookie: b=2\r\nX:  spaced  \r\n"
                       "Content-Length: 0\r\n\r\n"});
  std::vector<ResponseHead> heads;
  Read(source, {}, &heads);
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(heads[0].code, 100);
  EXPECT_EQ(heads[1].statusLine, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(heads[1].Values("set-cookie"), std::vector<std::string_view>{"b=2"});
  EXPECT_EQ(heads[1].Values("X"), std::vector<std::string_view>{"spaced"});
}

TEST(ResponseReaderTest, WaitsTheReadTimeoutForAnswersAndTheShortOneForFailedBodies) {
  // The fields are the line limit, the wait for an answer, and the shorter wait for a failed
  // answer's body.
  const ResponseLimits limits{16384, 60000ms, 2000ms};
  MemorySource waiting({}, true);
  const Outcome silent = Read(waiting, limits);
  EXPECT_EQ(silent.message, "Read Timeout");
  EXPECT_EQ(silent.kind, WebErrorKind::ReadTimeout);
  EXPECT_EQ(waiting.waits, std::vector<std::chrono::milliseconds>{60000ms});

  MemorySource stalledSuccess({"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc"}, true);
  const Outcome success = Read(stalledSuccess, limits);
  EXPECT_EQ(success.message, "Read Timeout");
  EXPECT_EQ(success.kind, WebErrorKind::ReadTimeout);
  EXPECT_EQ(stalledSuccess.waits.back(), 60000ms);

  MemorySource stalledFailure({"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nabc"}, true);
  const Outcome failure = Read(stalledFailure, limits);
  EXPECT_EQ(failure.message, "Read Timeout");
  EXPECT_EQ(failure.kind, WebErrorKind::HttpStatus);
  EXPECT_FALSE(failure.reusable);
  // Trace: the silent source recorded one 60000 ms wait, and the stalled 200 body also waited
  // 60000 ms. The stalled 404 body waited only 2000 ms, reports HttpStatus, and gives up the
  // connection because its end was never read.
  EXPECT_EQ(stalledFailure.waits.back(), 2000ms);
}

// Valid answers of every framing, to be cut, split and mangled.
const std::vector<std::string>& ValidResponses() {
  // One answer framed by length, one chunked, one with a 100 before the real answer, and a failure
  // status with a body.
  static const std::vector<std::string> responses = {
      "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nSet-Cookie: a=b; Path=/\r\n\r\nhello world",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n"
      "0\r\n\r\n",
      "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nhello world",
      "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone",
  };
  return responses;
}

TEST(ResponseReaderTest, ACutAnswerNeverPassesWithAShortBody) {
  for (const std::string& full : ValidResponses()) {
    const Outcome whole = Read(full);
    // Every prefix from zero bytes up to one short of the whole is tried. A prefix may succeed
    // only with the complete body, and any failure must carry a message. No prefix leaves the
    // connection reusable, since the stream ended early.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      const Outcome got = Read(full.substr(0, cut));
      SCOPED_TRACE(testing::Message() << "cut at " << cut << " of «" << full << "»");
      if (got.success) {
        EXPECT_EQ(got.body, whole.body);
      } else {
        EXPECT_FALSE(got.message.empty());
      }
      EXPECT_FALSE(got.reusable);
    }
  }
}

TEST(ResponseReaderTest, PieceBoundariesDoNotMatter) {
  for (const std::string& full : ValidResponses()) {
    const Outcome whole = Read(full);
    std::vector<std::string> bytes;
    // Feeding one byte per Receive must give exactly the single-piece result, so the reader must
    // keep its state across piece boundaries.
    for (char c : full) bytes.emplace_back(1, c);
    MemorySource oneByOne(bytes);
    const Outcome got = Read(oneByOne);
    EXPECT_EQ(got.success, whole.success) << full;
    EXPECT_EQ(got.body, whole.body) << full;
    EXPECT_EQ(got.message, whole.message) << full;
    EXPECT_EQ(got.reusable, whole.reusable) << full;
  }
}

// Mangled and random answers must end in a result or a WebError (Read lets
// any other exception through), quickly and clean under the sanitizers.
TEST(ResponseReaderTest, MalformedAnswersEndInAResultOrAnError) {
  // A fixed seed makes any failing round reproducible.
  std::mt19937 random(20261217);
  static constexpr char kAlphabet[] = "HTTP/1.0 2345\r\n:;-abcxyzF\t\0\xff";
  // sizeof minus 1 drops the terminator but keeps the embedded NUL and the high byte.
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
  std::size_t failures = 0;
  for (int round = 0; round < 600; ++round) {
    std::string bytes;
    // Every third round is random bytes up to 199 long. The others overwrite one to four bytes of
    // a valid answer.
    if (round % 3 == 0) {
      const std::size_t length = random() % 200;
      for (std::size_t i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
    } else {
      bytes = ValidResponses()[random() % ValidResponses().size()];
      for (int flips = 1 + random() % 4; flips > 0; --flips) {
        bytes[random() % bytes.size()] = alphabet[random() % alphabet.size()];
      }
    }
    const Outcome got = Read(bytes);
    if (!got.success) ++failures;
  }
  // At least one failure shows the mangling really breaks answers; successes are allowed.
  EXPECT_GT(failures, 0u);
}

TEST(ResponseReaderTest, ManyHeaderLinesAndBadChunkSizes) {
  std::string manyHeaders = "HTTP/1.1 200 OK\r\n";
  // 5000 header lines must still be accepted, so only each line's length is limited here, not
  // their count.
  for (int i = 0; i < 5000; ++i) manyHeaders += "X-" + std::to_string(i) + ": value\r\n";
  EXPECT_TRUE(Read(manyHeaders + "Content-Length: 1\r\n\r\nz").success);

  // Rejected chunk sizes are: negative, 0x-prefixed, empty, blank, two numbers, and a bare
  // semicolon with nothing after it, unlike the accepted "6;ext=1".
  for (const char* size : {"-1", "0x5", "", " ", "5 5", "1;", "\xff"}) {
    const Outcome got = Read(std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") +
                             size + "\r\nhello\r\n0\r\n\r\n");
    EXPECT_EQ(got.message, "Invalid chunk size.") << "size «" << size << "»";
  }
}

}  // namespace
