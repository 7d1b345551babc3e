/*
 * Tests address parsing and request formatting by feeding ParseWebAddress output into
 * FormatGetRequest and comparing the full text. A parameter table covers default ports, scheme
 * case, fragments, empty paths and raw bytes. Other tests list addresses that must fail with an
 * empty Protocol error, the fixed header order, the proxy credential, and Base64 padding.
 */
#include "web/request.h"

#include <gtest/gtest.h>

#include "web/address.h"
#include "web/web_error.h"

namespace {

struct TargetCase {
  std::string address;
  std::string target;  // through the proxy
  std::string host;    // the "Host" value
};

class RequestTargetTest : public testing::TestWithParam<TargetCase> {};

// The proxy flag is set and the headers are default-constructed, which produces only the request
// line and Host, so each row pins exactly those two.
TEST_P(RequestTargetTest, CarriesThePortAndTheRawBytes) {
  const TargetCase& c = GetParam();
  const std::string request = FormatGetRequest(ParseWebAddress(c.address), true, {});
  EXPECT_EQ(request, "GET " + c.target + " HTTP/1.1\r\nHost: " + c.host + "\r\n\r\n");
}

// http's default port goes into the target but not into Host, while https keeps :443 in Host. The
// scheme keeps its case. Text from the first # on is dropped, even before a ?. An empty path
// becomes / and an empty port means the default. With an explicit port any scheme is accepted.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RequestTargetTest,
    testing::Values(
        TargetCase{"http://host/wiki/Page", "http://host:80/wiki/Page", "host"},
        TargetCase{"http://host:8080/a?b=c", "http://host:8080/a?b=c", "host:8080"},
        TargetCase{"https://host/x", "https://host:443/x", "host:443"},
        TargetCase{"HTTP://Host/x", "HTTP://Host:80/x", "Host"},
        TargetCase{"hTTpS://h/", "hTTpS://h:443/", "h:443"},
        TargetCase{"http://host/page#top", "http://host:80/page", "host"},
        TargetCase{"http://host/a#b#c?d", "http://host:80/a", "host"},
        TargetCase{"http://host", "http://host:80/", "host"},
        TargetCase{"http://host:/x", "http://host:80/x", "host"},
        TargetCase{"http://host?q=1", "http://host:80/?q=1", "host"},
        TargetCase{"ftp://host:21/f", "ftp://host:21/f", "host:21"},
        // Windows-1251 letters go out as raw bytes, "%" sequences untouched.
        TargetCase{"http://ru.wikipedia.org/wiki/\xD0\xEE\xF1\xF1\xE8\xFF",
                   "http://ru.wikipedia.org:80/wiki/\xD0\xEE\xF1\xF1\xE8\xFF", "ru.wikipedia.org"},
        TargetCase{"http://h/wiki/%D0%A1%D1%82 x", "http://h:80/wiki/%D0%A1%D1%82 x", "h"},
        TargetCase{"http://images/a.png?http://x", "http://images:80/a.png?http://x", "images"}));

// Rejected inputs are: an unknown scheme without a port, anything after http: that is not //,
// addresses without a scheme, empty text, and port 0, a port over 65535, or one containing a
// letter.
TEST(RequestTargetTest, UnknownSchemeWithoutPortFailsWithAnEmptyMessage) {
  for (const char* address :
       {"ftp://host/x", "http:https://host/a.png", "http:HTTP://h/a", "host/path", "//host/a.png",
        "", "http://host:99999/", "http://host:8x/", "http://host:0/"}) {
    try {
      ParseWebAddress(address);
      ADD_FAILURE() << "accepted «" << address << "»";
    } catch (const WebError& e) {
      EXPECT_STREQ(e.what(), "") << address;
      EXPECT_EQ(e.kind(), WebErrorKind::Protocol);
    }
  }
}

// The seven aggregate values are, in order, Accept, User-Agent, ContentType, the
// proxy-authorization flag, username, password and cookie text. Content-Type precedes Host and
// Cookie comes last. Straight to the host the credential is left out although its flag is set.
TEST(RequestTest, HeaderLinesInTheirOrder) {
  const RequestHeaders headers{
      "text/html, */*", "Mozilla/3.0 (compatible; Indy Library)", "text/html", true, "", "",
      "a=1; b=2"};
  EXPECT_EQ(FormatGetRequest(ParseWebAddress("http://h:81/p"), true, headers),
            "GET http://h:81/p HTTP/1.1\r\n"
            "Content-Type: text/html\r\n"
            "Host: h:81\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "Proxy-Authorization: Basic Og==\r\n"
            "Cookie: a=1; b=2\r\n"
            "\r\n");
  // Straight to the host: the path alone and no proxy credential.
  EXPECT_EQ(FormatGetRequest(ParseWebAddress("http://h/p?q"), false, headers),
            "GET /p?q HTTP/1.1\r\n"
            "Content-Type: text/html\r\n"
            "Host: h\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "Cookie: a=1; b=2\r\n"
            "\r\n");
}

// The password holds a colon and a non-ASCII byte. Both are encoded as they are, with only one
// colon joining user and password.
TEST(RequestTest, ProxyCredentialIsBase64OfUserColonPassword) {
  RequestHeaders headers;
  headers.proxyAuthorization = true;
  headers.proxyUsername = "user";
  headers.proxyPassword = "pa:ss\xE9";
  EXPECT_EQ(FormatGetRequest(ParseWebAddress("http://h/"), true, headers),
            "GET http://h:80/ HTTP/1.1\r\nHost: h\r\nProxy-Authorization: Basic "
            "dXNlcjpwYTpzc+k=\r\n\r\n");
}

// Inputs of 0 to 5 bytes cover no padding, one "=" and two "="; the high bytes in the last row
// yield "/" characters.
TEST(RequestTest, Base64) {
  EXPECT_EQ(Base64(""), "");
  EXPECT_EQ(Base64("f"), "Zg==");
  EXPECT_EQ(Base64("fo"), "Zm8=");
  EXPECT_EQ(Base64("foo"), "Zm9v");
  EXPECT_EQ(Base64("foob"), "Zm9vYg==");
  EXPECT_EQ(Base64("fooba"), "Zm9vYmE=");
  EXPECT_EQ(Base64("\xff\xfe\xfd"), "//79");
}

}  // namespace
