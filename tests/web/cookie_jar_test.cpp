/*
 * Checks CookieJar's storing and matching rules and the date parser it relies on. A table stores
 * one cookie as if it came from one host and path, then asks for the Cookie header value for
 * another host and path. Separate tests cover replacement, expiry over time, the order of several
 * cookies, and accepted and rejected date forms. Every call passes the fixed kNow, so expiry
 * results never depend on the real clock.
 */
#include "web/cookie_jar.h"

#include <gtest/gtest.h>

namespace {

using Clock = CookieJar::Clock;
using namespace std::chrono;

// A fixed instant so Max-Age and Expires checks give the same result on every run.
const Clock::time_point kNow = sys_days(2026y / December / 17) + 3h;

// One row holds the Set-Cookie text and the host and path it arrived from, then a later request's
// host and path and the expected header value. That value is empty when the cookie must not be
// sent.
struct CookieCase {
  const char* name;
  const char* setCookie;
  const char* setHost;
  const char* setPath;
  const char* host;
  const char* path;
  const char* expected;
};

class CookieMatchTest : public testing::TestWithParam<CookieCase> {};

TEST_P(CookieMatchTest, SentBackWhereItMatches) {
  const CookieCase& c = GetParam();
  CookieJar jar;
  jar.Store(c.setCookie, c.setHost, c.setPath, kNow);
  EXPECT_EQ(jar.HeaderFor(c.host, c.path, kNow), c.expected);
}

// The name field also becomes the test name through the lambda below, so each must be a unique
// identifier. Host-only cookies go to the exact host, ignoring case. Domain reaches subdomains
// only at a dot and is refused when foreign. The default path is the request's folder, so
// /wiki/Page gives /wiki. A Path matches itself or at a slash. Max-Age beats Expires.
INSTANTIATE_TEST_SUITE_P(
    Rules, CookieMatchTest,
    testing::Values(
        CookieCase{"RootPath", "sid=abc; Path=/", "h", "/wiki/A", "h", "/x", "sid=abc"},
        CookieCase{"HostOnly", "sid=abc; Path=/", "h.org", "/", "sub.h.org", "/", ""},
        CookieCase{"HostCaseIgnored", "sid=abc; Path=/", "H.org", "/", "h.ORG", "/", "sid=abc"},
        CookieCase{"Domain", "sid=abc; Domain=.h.org; Path=/", "www.h.org", "/", "sub.h.org", "/",
                   "sid=abc"},
        CookieCase{"DomainItself", "sid=abc; domain=h.org; path=/", "www.h.org", "/", "h.org", "/",
                   "sid=abc"},
        CookieCase{"DomainNotASuffixAtADot", "sid=abc; Domain=h.org; Path=/", "h.org", "/",
                   "xh.org", "/", ""},
        CookieCase{"ForeignDomainRefused", "sid=abc; Domain=other.org; Path=/", "h.org", "/",
                   "other.org", "/", ""},
        CookieCase{"DefaultPathIsTheFolder", "sid=abc", "h", "/wiki/Page", "h", "/wiki/Other",
                   "sid=abc"},
        CookieCase{"DefaultPathOutside", "sid=abc", "h", "/wiki/Page", "h", "/w/index.php", ""},
        CookieCase{"PathAtSlashBoundary", "sid=abc; Path=/wiki", "h", "/", "h", "/wiki/x",
                   "sid=abc"},
        CookieCase{"PathItself", "sid=abc; Path=/wiki", "h", "/", "h", "/wiki", "sid=abc"},
        CookieCase{"PathPrefixOfAWord", "sid=abc; Path=/wiki", "h", "/", "h", "/wikipedia", ""},
        CookieCase{"ExpiresFuture", "sid=abc; Path=/; Expires=Fri, 01 Jan 2100 00:00:00 GMT", "h",
                   "/", "h", "/", "sid=abc"},
        CookieCase{"ExpiresPast", "sid=abc; Path=/; Expires=Sun, 06 Nov 1994 08:49:37 GMT", "h",
                   "/", "h", "/", ""},
        CookieCase{"MaxAgeWinsOverExpires",
                   "sid=abc; Path=/; Max-Age=60; Expires=Sun, 06 Nov 1994 08:49:37 GMT", "h", "/",
                   "h", "/", "sid=abc"},
        CookieCase{"MaxAgeZero", "sid=abc; Path=/; Max-Age=0", "h", "/", "h", "/", ""},
        CookieCase{"NoName", "=abc; Path=/", "h", "/", "h", "/", ""},
        CookieCase{"NoEquals", "abc; Path=/", "h", "/", "h", "/", ""},
        CookieCase{"EmptyValue", "sid=; Path=/", "h", "/", "h", "/", "sid="}),
    [](const testing::TestParamInfo<CookieCase>& info) { return info.param.name; });

// a=3 has the same name and path, so it replaces a=1 and keeps its place ahead of c=4. b=2, with
// the longer path, comes first. c=4 is gone 11 s later. Max-Age=0 on an existing name and path
// removes it.
TEST(CookieJarTest, ReplacesExpiresAndOrdersByPath) {
  CookieJar jar;
  jar.Store("a=1; Path=/", "h", "/", kNow);
  jar.Store("b=2; Path=/wiki", "h", "/", kNow);
  jar.Store("a=3; Path=/", "h", "/", kNow);
  jar.Store("c=4; Path=/; Max-Age=10", "h", "/", kNow);
  EXPECT_EQ(jar.HeaderFor("h", "/wiki/x", kNow), "b=2; a=3; c=4");
  EXPECT_EQ(jar.HeaderFor("h", "/wiki/x", kNow + 11s), "b=2; a=3");
  jar.Store("b=gone; Path=/wiki; Max-Age=0", "h", "/", kNow);
  EXPECT_EQ(jar.HeaderFor("h", "/wiki/x", kNow), "a=3");
}

// The first list spells one instant five ways, including a two-digit year and a single-digit day
// and hour. The second list must all give nullopt: empty text, no date at all, an impossible day,
// an hour over 23, and a date without a time.
TEST(CookieDateTest, ReadsTheUsualForms) {
  const Clock::time_point expected = sys_days(1994y / November / 6) + 8h + 49min + 37s;
  for (const char* text :
       {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
        "Sun Nov  6 08:49:37 1994", "6 nov 1994 8:49:37", "1994 Nov 06 08:49:37"}) {
    EXPECT_EQ(ParseCookieDate(text), expected) << text;
  }
  for (const char* text : {"", "yesterday", "Sun, 31 Feb 2020 00:00:00 GMT",
                           "Sun, 06 Nov 1994 25:00:00 GMT", "06 Nov 1994"}) {
    EXPECT_EQ(ParseCookieDate(text), std::nullopt) << text;
  }
}

}  // namespace
