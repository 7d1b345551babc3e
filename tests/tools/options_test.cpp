/*
 * Checks ParseStandinOptions, which turns command-line words into server settings and a data
 * directory, and PercentDecode from the request-target code. The parser falls back to the given
 * directory and to a zero port, delay and fault period. It throws std::invalid_argument on any
 * word or value it does not accept.
 */
#include "tools/encyclopedia/options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tools/encyclopedia/request_target.h"

namespace {

StandinOptions Parse(std::vector<std::string_view> args) {
  // The default directory is a fixed value so the test can see it come back unchanged.
  return ParseStandinOptions(args, "/default");
}

TEST(StandinOptionsTest, ReadsEveryKnob) {
  const auto defaults = Parse({});
  EXPECT_EQ(defaults.server.port, 0);
  EXPECT_EQ(defaults.server.delayMs, 0);
  EXPECT_EQ(defaults.server.failEvery, 0);
  EXPECT_EQ(defaults.dataDir, "/default");

  const auto options = Parse({"--port", "8080", "--delay-ms", "25", "--fail-every", "7",
                              "--fail-mode", "close", "--data", "/tmp/d"});
  EXPECT_EQ(options.server.port, 8080);
  EXPECT_EQ(options.server.delayMs, 25);
  EXPECT_EQ(options.server.failEvery, 7);
  EXPECT_EQ(options.server.failMode, FailMode::kCloseConnection);
  EXPECT_EQ(options.dataDir, "/tmp/d");
  EXPECT_EQ(Parse({"--fail-mode", "404"}).server.failMode, FailMode::kNotFound);
  EXPECT_EQ(Parse({"--fail-mode", "cut"}).server.failMode, FailMode::kCutBody);
}

TEST(StandinOptionsTest, RefusesWhatItDoesNotUnderstand) {
  // Covers a flag without a value, a port above 65535, a negative port, trailing junk, an empty
  // number, an unknown fault mode, an unknown flag and a bare word.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--port"},         {"--port", "65536"},     {"--port", "-1"},   {"--port", "80x"},
      {"--delay-ms", ""}, {"--fail-mode", "drop"}, {"--verbose", "1"}, {"8080"},
  };
  for (const auto& args : bad) {
    EXPECT_THROW(Parse(args), std::invalid_argument) << args[0];
  }
}

TEST(PercentDecodeTest, DecodesOnlyWholeEscapes) {
  // The literal is split so the hex escape does not swallow the following a.
  EXPECT_EQ(PercentDecode("%D0%A0a%2fb"),
            "\xD0\xA0"
            "a/b");
  EXPECT_EQ(PercentDecode("100%"), "100%");
  EXPECT_EQ(PercentDecode("%4"), "%4");
  EXPECT_EQ(PercentDecode("%zz%41"), "%zzA");
  // Only a percent sign followed by two hex digits, in either case, is decoded. So in "%%41" the
  // first sign stays and "%41" becomes A.
  EXPECT_EQ(PercentDecode("%%41"), "%A");
}

}  // namespace
