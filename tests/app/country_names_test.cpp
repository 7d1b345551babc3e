/*
 * Checks the CountryNames table, whose names are Windows-1251 bytes rather than UTF-8: chosen
 * entries must keep their index and text after conversion, a few are matched byte for byte, and
 * every name is checked for length, uniqueness and characters that the menu or the code page would
 * change.
 */
#include "app/country_names.h"

#include <gtest/gtest.h>

#include <set>

#include "text/win1251.h"

namespace {

TEST(CountryNames, EntriesKeepTheirPlaces) {
  const auto& names = CountryNames();
  const struct {
    std::size_t index;
    const char* utf8;
  } places[] = {
      {0, "Австралия"},
      {22, "Белоруссия"},
      {23, "Белиз"},
      {62, "Гренландия (административная единица)"},
      {108, "Кот-д’Ивуар"},
      {165, "Папуа — Новая Гвинея"},
      {174, "Остров Рождества (Австралия)"},
      {175, "Россия"},
      {185, "Острова Святой Елены, Вознесения и Тристан-да-Кунья"},
      {190, "Сенегал"},
      {191, "Сен-Бартельми"},
      {200, "Синт-Маартен"},
      {201, "Сингапур"},
      {240, "Чад"},
      {258, "Япония"},
  };
  for (const auto& place : places) {
    // at() throws for an index past the table's end, which fails the test instead of reading
    // beyond it.
    EXPECT_EQ(Win1251ToUtf8(names.at(place.index)), place.utf8) << place.index;
  }
}

TEST(CountryNames, HeldInWindows1251) {
  const auto& names = CountryNames();
  // The quotation mark and the dash are single code-page bytes, not UTF-8.
  EXPECT_EQ(names[108], "\xCA\xEE\xF2-\xE4\x92\xC8\xE2\xF3\xE0\xF0");
  EXPECT_NE(names[165].find("\x20\x97\x20"), std::string::npos);
  EXPECT_EQ(names[240], "\xD7\xE0\xE4");
}

TEST(CountryNames, DistinctNamesWithoutLatinLettersOrDigits) {
  // The menu gives access keys only to digits and Latin letters, so a name
  // holding one would lose its exact caption.
  std::set<std::string> seen;
  for (const std::string& name : CountryNames()) {
    // size() counts bytes, which in this single-byte code page are characters, so names run from 3
    // to 51 characters.
    EXPECT_GE(name.size(), 3u);
    EXPECT_LE(name.size(), 51u);
    EXPECT_TRUE(seen.insert(name).second) << Win1251ToUtf8(name);
    for (const char c : name) {
      const bool latinOrDigit =
          (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      EXPECT_FALSE(latinOrDigit) << Win1251ToUtf8(name);
      EXPECT_NE(c, '?') << "unconvertible character in " << Win1251ToUtf8(name);
      // An ampersand in a Qt menu caption marks an access key and would not be shown as typed.
      EXPECT_NE(c, '&') << Win1251ToUtf8(name);
    }
  }
  EXPECT_EQ(seen.size(), kCountryCount);
}

}  // namespace
