/*
 * Stores cookies from Set-Cookie values and builds the Cookie header value for later requests,
 * with a lenient reader for cookie dates. Store turns one value into a Cookie and replaces any
 * stored one with the same name, domain and path. HeaderFor drops expired cookies, then picks by
 * host and path and orders by path length; both judge expiry against the time the caller passes.
 */
#include "web/cookie_jar.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "web/ascii.h"

namespace {

// A domain covers itself and hosts ending in "." plus it: "a.example.org" matches "example.org",
// but "xexample.org" does not.
bool DomainMatches(std::string_view host, std::string_view domain) {
  if (host == domain) return true;
  return host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

// The cookie path must be a prefix ending at a segment boundary: "/docs" matches "/docs" and
// "/docs/a" but not "/docsx".
bool PathMatches(std::string_view requestPath, std::string_view cookiePath) {
  if (!requestPath.starts_with(cookiePath)) return false;
  return requestPath.size() == cookiePath.size() || cookiePath.ends_with('/') ||
         requestPath[cookiePath.size()] == '/';
}

// The folder part of the request path, the path a cookie without Path gets.
std::string DefaultPath(std::string_view requestPath) {
  const std::size_t slash = requestPath.rfind('/');
  // Empty or relative paths, and paths whose only "/" is the first byte, give "/"; "/a/b" gives
  // "/a".
  if (requestPath.empty() || requestPath.front() != '/' || slash == 0) return "/";
  return std::string(requestPath.substr(0, slash));
}

std::optional<int> Number(std::string_view digits, std::size_t minDigits, std::size_t maxDigits) {
  if (digits.size() < minDigits || digits.size() > maxDigits) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<CookieJar::Clock::time_point> ParseCookieDate(std::string_view text) {
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  std::optional<int> hour, minute, second, day, month, year;
  const auto isDelimiter = [](char c) {
    return !std::isalnum(static_cast<unsigned char>(c)) && c != ':';
  };
  // Tokens are runs of letters, digits and ':', and each field comes from the first token that
  // fits, tried as time, day, month, year. In "Wed, 09 Jun 2021 10:18:14 GMT", "09" is the day,
  // "Jun" month 6, "2021" the year (too long for a day) and "10:18:14" the time.
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isDelimiter(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !isDelimiter(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;
    if (token.empty()) continue;
    if (!hour && std::count(token.begin(), token.end(), ':') == 2) {
      const std::size_t c1 = token.find(':');
      const std::size_t c2 = token.find(':', c1 + 1);
      hour = Number(token.substr(0, c1), 1, 2);
      minute = Number(token.substr(c1 + 1, c2 - c1 - 1), 1, 2);
      second = Number(token.substr(c2 + 1), 1, 2);
    } else if (!day && Number(token, 1, 2)) {
      day = Number(token, 1, 2);
    } else if (const auto found = std::find(std::begin(kMonths), std::end(kMonths),
                                            AsciiLower(token.substr(0, 3)));
               !month && token.size() >= 3 && found != std::end(kMonths)) {
      month = static_cast<int>(found - std::begin(kMonths)) + 1;
    } else if (!year && Number(token, 2, 4)) {
      year = Number(token, 2, 4);
    }
  }
  if (!hour || !minute || !second || !day || !month || !year) return std::nullopt;
  // Two-digit years 0–69 become 2000–2069 and 70–99 become 1970–1999; 2069 skips the next step
  // since it is no longer below 100.
  if (*year < 70) *year += 2000;
  if (*year < 100) *year += 1900;
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // ok() rejects day 0 and days the month lacks, such as 31 April.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
         std::chrono::seconds(*second);
}

void CookieJar::Store(std::string_view setCookie, std::string_view host, std::string_view path,
                      Clock::time_point now) {
  // The first ";" ends the name=value pair; a pair without "=" or with an empty name drops the
  // whole value.
  std::string_view pair = setCookie.substr(0, setCookie.find(';'));
  const std::size_t equals = pair.find('=');
  if (equals == std::string_view::npos) return;
  Cookie cookie;
  cookie.name = TrimBlanks(pair.substr(0, equals));
  cookie.value = TrimBlanks(pair.substr(equals + 1));
  if (cookie.name.empty()) return;
  cookie.domain = AsciiLower(host);
  cookie.path = DefaultPath(path);

  std::optional<Clock::time_point> maxAgeExpiry;
  std::size_t pos = setCookie.find(';');
  while (pos != std::string_view::npos) {
    const std::size_t next = setCookie.find(';', pos + 1);
    const std::string_view attribute = setCookie.substr(pos + 1, next - pos - 1);
    pos = next;
    const std::size_t eq = attribute.find('=');
    const std::string name = AsciiLower(TrimBlanks(attribute.substr(0, eq)));
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : TrimBlanks(attribute.substr(eq + 1));
    if (name == "domain" && !value.empty()) {
      // A leading dot is dropped, so ".example.org" equals "example.org"; a Domain not covering
      // the host discards the cookie.
      std::string domain = AsciiLower(value.front() == '.' ? value.substr(1) : value);
      if (!DomainMatches(AsciiLower(host), domain)) return;
      cookie.domain = std::move(domain);
      cookie.hostOnly = false;
    } else if (name == "path" && value.starts_with('/')) {
      cookie.path = value;
    } else if (name == "expires") {
      if (auto date = ParseCookieDate(value)) cookie.expires = *date;
    } else if (name == "max-age") {
      long long seconds = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      // Max-Age of zero or less expires the cookie at once, since time_point::min is before any
      // now; "3600" gives now plus one hour.
      if (ec == std::errc() && end == value.data() + value.size() && !value.empty()) {
        maxAgeExpiry =
            seconds <= 0 ? Clock::time_point::min() : now + std::chrono::seconds(seconds);
      }
    }
  }
  if (maxAgeExpiry) cookie.expires = maxAgeExpiry;  // Max-Age wins over Expires

  // The namesake goes first, so an expired cookie still deletes it while not being stored itself.
  std::erase_if(cookies_, [&](const Cookie& c) {
    return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
  });
  if (!cookie.expires || *cookie.expires > now) cookies_.push_back(std::move(cookie));
}

std::string CookieJar::HeaderFor(std::string_view host, std::string_view path,
                                 Clock::time_point now) {
  std::erase_if(cookies_, [&](const Cookie& c) { return c.expires && *c.expires <= now; });
  const std::string lowerHost = AsciiLower(host);
  std::vector<const Cookie*> matching;
  for (const Cookie& c : cookies_) {
    const bool hostMatches =
        c.hostOnly ? lowerHost == c.domain : DomainMatches(lowerHost, c.domain);
    if (hostMatches && PathMatches(path, c.path)) matching.push_back(&c);
  }
  // Among equal path lengths the stored order stays, and Store appends replacements at the end.
  std::stable_sort(matching.begin(), matching.end(), [](const Cookie* a, const Cookie* b) {
    return a->path.size() > b->path.size();
  });
  std::string header;
  for (const Cookie* c : matching) {
    if (!header.empty()) header += "; ";
    header += c->name + "=" + c->value;
  }
  return header;
}
