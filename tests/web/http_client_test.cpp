/*
 * Drives HttpClient through the ProxyTest fixture, whose scripted server plays the proxy and
 * records every request and connection. Tests pin the exact request bytes, how settings change
 * them, and direct connections when the proxy name is empty. Others cover cookies carried between
 * requests, when a connection is kept or dropped, and the single resend after a kept connection
 * died. The rest check timeouts and the messages and kinds of the WebErrors raised, with a final
 * listener that never answers used to test the connect time limit.
 */
#include "web/http_client.h"

#include <gtest/gtest.h>

#include "tests/web/client_fixture.h"

namespace {

using namespace std::chrono_literals;
using Then = Reply::Then;

const std::string kOk = OkResponse("body");

using HttpClientTest = ProxyTest;

// The expected text fixes the header order, the :80 added to the target, the dropped fragment and
// the unescaped raw bytes. The Proxy-Authorization line comes from the client's default settings.
TEST_F(HttpClientTest, SendsTheDesignedRequestByteForByte) {
  server.Add(Reply(kOk));
  EXPECT_EQ(Get("http://ru.wikipedia.org/wiki/\xD0\xEE\xF1\xF1\xE8\xFF#top"), "body");
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0],
            "GET http://ru.wikipedia.org:80/wiki/\xD0\xEE\xF1\xF1\xE8\xFF HTTP/1.1\r\n"
            "Content-Type: text/html\r\n"
            "Host: ru.wikipedia.org\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "Proxy-Authorization: Basic Og==\r\n"
            "\r\n");
}

// Turning off BasicAuthentication drops Proxy-Authorization, and an empty ContentType drops its
// line. https gets port 443 in both the target and the Host value.
TEST_F(HttpClientTest, SettingsChangeTheRequest) {
  client.ProxyParams.BasicAuthentication = false;
  client.Request.Accept = "image/png";
  client.Request.ContentType = "";
  server.Add(Reply(kOk));
  Get("https://h/x");
  EXPECT_EQ(server.Requests()[0],
            "GET https://h:443/x HTTP/1.1\r\n"
            "Host: h:443\r\n"
            "Accept: image/png\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "\r\n");
}

// ParseWebAddress rejects this address, so the error carries an empty message and no connection is
// opened.
TEST_F(HttpClientTest, UnknownSchemeFailsBeforeConnecting) {
  const WebError error = CaughtWebError([&] { Get("http:https://h/a.png"); });
  EXPECT_STREQ(error.what(), "");
  EXPECT_EQ(server.ConnectionCount(), 0u);
}

// With no proxy name, the client connects to the address's own host and port and sends only the
// path and query.
TEST_F(HttpClientTest, EmptyProxyGoesStraightToTheHost) {
  ScriptedServer other;
  client.ProxyParams.ProxyServer = "";
  server.SetDefault(Reply(kOk));
  other.SetDefault(Reply(kOk));
  const std::string here = "http://127.0.0.1:" + std::to_string(server.Port());
  Get(here + "/a?b=1#c");
  EXPECT_EQ(server.Requests()[0],
            "GET /a?b=1 HTTP/1.1\r\n"
            "Content-Type: text/html\r\n"
            "Host: 127.0.0.1:" +
                std::to_string(server.Port()) +
                "\r\n"
                "Accept: text/html, */*\r\n"
                "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                "\r\n");
  // A kept connection serves its own host and port only.
  Get(here + "/b");
  Get("http://127.0.0.1:" + std::to_string(other.Port()) + "/c");
  Get(here + "/d");
  // Trace: /a and /b share one connection to server, /c needs a connection to other, and /d needs
  // a second one to server, giving 3 requests over 2 connections.
  EXPECT_EQ(server.RequestCount(), 3u);
  EXPECT_EQ(server.ConnectionCount(), 2u);
  EXPECT_EQ(other.ConnectionCount(), 1u);
}

// The 404 still stores lang for /wiki, so /wiki/Page sends both cookies with the longer path
// first. The first request has none yet, and a different host gets none. The Cookie line follows
// Proxy-Authorization.
TEST_F(HttpClientTest, CookiesGoBackAlsoFromFailedAnswers) {
  server.Add(Reply(OkResponse("", "Set-Cookie: sid=abc; Path=/\r\n")));
  server.Add(
      Reply("HTTP/1.1 404 Not Found\r\nSet-Cookie: lang=ru; Path=/wiki\r\n"
            "Content-Length: 0\r\n\r\n"));
  server.SetDefault(Reply(kOk));
  Get("http://h/start");
  EXPECT_THROW(Get("http://h/wiki/Missing"), WebError);
  Get("http://h/wiki/Page");
  Get("http://other/wiki/Page");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].find("Cookie:"), std::string::npos);
  EXPECT_NE(requests[1].find("Proxy-Authorization: Basic Og==\r\nCookie: sid=abc\r\n\r\n"),
            std::string::npos)
      << requests[1];
  EXPECT_NE(requests[2].find("\r\nCookie: lang=ru; sid=abc\r\n\r\n"), std::string::npos)
      << requests[2];
  EXPECT_EQ(requests[3].find("Cookie:"), std::string::npos);
}

// Trace: /1, /2 and /3 share connection 1, because a 404 whose body was read keeps it usable.
// Proxy-Connection: close on /3 sends /4 to connection 2, and Connection: Close on /4 sends /5 to
// connection 3.
TEST_F(HttpClientTest, KeepsTheConnectionUnlessTheAnswerSaysClose) {
  server.Add(Reply(kOk));
  server.Add(Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"));
  server.Add(Reply(OkResponse("x", "Proxy-Connection: close\r\n")));
  server.Add(Reply(OkResponse("y", "Connection: Close\r\n")));
  server.Add(Reply(kOk));
  Get("http://h/1");
  EXPECT_THROW(Get("http://h/2"), WebError);
  EXPECT_EQ(Get("http://h/3"), "x");
  EXPECT_EQ(server.ConnectionCount(), 1u);
  EXPECT_EQ(Get("http://h/4"), "y");
  EXPECT_EQ(server.ConnectionCount(), 2u);
  Get("http://h/5");
  EXPECT_EQ(server.ConnectionCount(), 3u);
}

// A proxy that drops a kept connection without a word: the request goes again,
// once, on a new connection and succeeds.
TEST_F(HttpClientTest, SendsAgainWhenAKeptConnectionWasClosed) {
  // requestsSeen counts every request the proxy received. Closing right after the first answer
  // means the resend is the second request. A close or reset on receiving /2 means the proxy saw
  // /2 twice.
  struct Case {
    const char* name;
    std::vector<Reply> script;  // before the answer on the new connection
    std::size_t requestsSeen;
  };
  const Case cases[] = {
      {"closed after the answer", {Reply(kOk, Then::Close)}, 2},
      {"closed at the next request", {Reply(kOk), Reply("", Then::Close)}, 3},
      {"reset at the next request", {Reply(kOk), Reply("", Then::Reset)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer proxy;
    // A new proxy on a new port per case, so no kept connection carries over from the previous
    // case.
    client.ProxyParams.ProxyPort = proxy.Port();
    for (const Reply& reply : c.script) proxy.Add(reply);
    proxy.Add(Reply(OkResponse("second")));
    Get("http://h/1");
    EXPECT_EQ(Get("http://h/2"), "second");
    EXPECT_EQ(proxy.ConnectionCount(), 2u);
    EXPECT_EQ(proxy.RequestCount(), c.requestsSeen);
  }
}

// No resend happens when the first request on a fresh connection gets no answer, nor when 3 of 10
// body bytes had arrived before the close. The request counts show each request went out once. A
// reset gives the Socket kind instead of ConnectionClosed.
TEST_F(HttpClientTest, NoSecondTryOnAFreshConnectionOrAfterAnAnswerBegan) {
  server.Add(Reply("", Then::Close));
  const WebError closed = CaughtWebError([&] { Get("http://h/1"); });
  EXPECT_STREQ(closed.what(), "Connection Closed Gracefully.");
  EXPECT_EQ(closed.kind(), WebErrorKind::ConnectionClosed);
  EXPECT_EQ(server.RequestCount(), 1u);

  server.Add(Reply(kOk));
  server.Add(Reply("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", Then::Close));
  Get("http://h/2");
  const WebError cut = CaughtWebError([&] { Get("http://h/3"); });
  EXPECT_STREQ(cut.what(), "Connection Closed Gracefully.");
  EXPECT_EQ(server.RequestCount(), 3u);

  server.Add(Reply("", Then::Reset));
  const WebError reset = CaughtWebError([&] { Get("http://h/4"); });
  EXPECT_STREQ(reset.what(), "Socket Error # 10054\nConnection reset by peer.");
  EXPECT_EQ(reset.kind(), WebErrorKind::Socket);
}

// A refused connect maps to the Socket kind with a numbered message.
TEST_F(HttpClientTest, RefusedConnectionIsASocketError) {
  client.ProxyParams.ProxyPort = ClosedPort();
  const WebError error = CaughtWebError([&] { Get("http://h/"); });
  EXPECT_STREQ(error.what(), "Socket Error # 10061\nConnection refused.");
  EXPECT_EQ(error.kind(), WebErrorKind::Socket);
}

// Each byte arrives 15 ms after the last, and the closing 250 ms pause is also under 400 ms, yet
// the whole answer takes far longer than 400 ms. The limit must therefore count silence between
// bytes, not total time.
TEST_F(HttpClientTest, ReadTimeoutRestartsWithEveryByte) {
  client.ReadTimeout = 400ms;
  Reply slow;
  const std::string response = OkResponse("abcd");
  for (char c : response) slow.Add(std::string(1, c), 15ms);  // ~1 s in all
  slow.Add("", 250ms);
  server.Add(slow);
  EXPECT_EQ(Get("http://h/slow"), "abcd");
}

// The same timeout is expected whether silence falls before the status line, inside the head or
// inside the body. The 2 s bound shows the set limit, not a longer one, ended the wait.
TEST_F(HttpClientTest, SilenceEndsInReadTimeout) {
  client.ReadTimeout = 200ms;
  const auto expectTimeout = [&](Reply reply, WebErrorKind kind) {
    server.Add(std::move(reply));
    const auto start = std::chrono::steady_clock::now();
    const WebError error = CaughtWebError([&] { Get("http://h/"); });
    EXPECT_STREQ(error.what(), "Read Timeout");
    EXPECT_EQ(error.kind(), kind);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  };
  expectTimeout(Reply("", Then::Stall), WebErrorKind::ReadTimeout);
  expectTimeout(Reply("HTTP/1.1 200 OK\r\n", Then::Stall), WebErrorKind::ReadTimeout);
  expectTimeout(Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab", Then::Stall),
                WebErrorKind::ReadTimeout);
  // The body of a failed answer has its own, shorter limit.
  client.ReadTimeout = 3s;
  // With ReadTimeout at 3 s the call still ends under 2 s, so the fixture's 300 ms
  // ErrorBodyTimeout applied. The message stays "Read Timeout" but the kind is HttpStatus.
  expectTimeout(Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 5\r\n\r\nab", Then::Stall),
                WebErrorKind::HttpStatus);
  // The client is ready for the next request.
  server.Add(Reply(kOk));
  EXPECT_EQ(Get("http://h/"), "body");
}

// Each case closes after its bytes. Chunked framing and a leading 100 Continue still yield the
// body. A redirect, a 17000-byte header line and a head cut mid-line give the listed messages. The
// last answer has no length, so its body runs until the close.
TEST_F(HttpClientTest, OutcomesOverTheWire) {
  struct Case {
    std::string response;
    std::string body;     // on success
    std::string message;  // on failure
  };
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "abc", ""},
      {"HTTP/1.1 100 Continue\r\n\r\n" + OkResponse("after"), "after", ""},
      {"HTTP/1.1 301 Moved Permanently\r\nLocation: https://h/\r\nContent-Length: 0\r\n\r\n", "",
       "HTTP/1.1 301 Moved Permanently"},
      {"HTTP/1.1 200 OK\r\nX: " + std::string(17000, 'x') + "\r\n\r\n", "",
       "Max line length exceeded."},
      {"HTTP/1.1 200 OK\r\nContent-Le", "", "Undefined situation"},
  };
  for (const Case& c : cases) {
    server.Add(Reply(c.response, Then::Close));
    std::string body;
    std::string message;
    try {
      body = Get("http://h/");
    } catch (const WebError& e) {
      message = e.what();
    }
    EXPECT_EQ(body, c.body) << c.response.substr(0, 60);
    EXPECT_EQ(message, c.message) << c.response.substr(0, 60);
  }
  server.Add(Reply("HTTP/1.1 200 OK\r\n\r\nuntil the end", Then::Close));
  EXPECT_EQ(Get("http://h/"), "until the end");
}

}  // namespace

namespace {

// Connect gives up after ConnectTimeout with a numbered socket error. The 2 s bound shows the 300
// ms limit was the one used.
TEST(ConnectTimeoutTest, GivesUpAfterTheLimit) {
  UnansweringListener silent;
  HttpClient client;
  client.ProxyParams.ProxyPort = silent.Port();
  client.ConnectTimeout = std::chrono::milliseconds(300);
  const auto start = std::chrono::steady_clock::now();
  const WebError error = CaughtWebError([&] { client.Get("http://h/", [](std::string_view) {}); });
  EXPECT_STREQ(error.what(), "Socket Error # 10060\nConnection timed out.");
  EXPECT_EQ(error.kind(), WebErrorKind::Socket);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
