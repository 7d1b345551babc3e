/*
 * Turns the arguments after the program name into StandinOptions. They are read as option/value
 * pairs: each numeric value goes through Number and the fail mode through Mode. Every problem
 * becomes a std::invalid_argument whose message main prints together with the usage text.
 */
#include "tools/encyclopedia/options.h"

#include <charconv>
#include <stdexcept>

namespace {

// Accepts only a whole decimal text within 0..max. from_chars must consume every character, so
// "12x", "" and "-1" all throw with the option's name.
int Number(std::string_view option, std::string_view text, int max) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
    throw std::invalid_argument(std::string(option) + " takes a number from 0 to " +
                                std::to_string(max) + ", not \"" + std::string(text) + "\"");
  }
  return value;
}

FailMode Mode(std::string_view text) {
  if (text == "404") return FailMode::kNotFound;
  if (text == "cut") return FailMode::kCutBody;
  if (text == "close") return FailMode::kCloseConnection;
  throw std::invalid_argument("--fail-mode is 404, cut or close, not \"" + std::string(text) +
                              "\"");
}

}  // namespace

StandinOptions ParseStandinOptions(std::span<const std::string_view> args,
                                   const std::filesystem::path& defaultDataDir) {
  StandinOptions options{{}, defaultDataDir};
  // Steps two at a time, and an option left without a value throws instead of reading past the
  // end. A repeated option overwrites the earlier value.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const auto option = args[i];
    if (i + 1 == args.size()) {
      throw std::invalid_argument(std::string(option) + " needs a value");
    }
    const auto value = args[i + 1];
    if (option == "--port") {
      options.server.port = static_cast<unsigned short>(Number(option, value, 65535));
    } else if (option == "--delay-ms") {
      options.server.delayMs = Number(option, value, 600000);
    } else if (option == "--fail-every") {
      options.server.failEvery = Number(option, value, 1000000);
    } else if (option == "--fail-mode") {
      options.server.failMode = Mode(value);
    } else if (option == "--data") {
      options.dataDir = std::filesystem::path(value);
    } else {
      throw std::invalid_argument("unknown option " + std::string(option));
    }
  }
  return options;
}
