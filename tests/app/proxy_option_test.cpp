/*
 * Checks the --proxy command-line option: which spellings ParseProxyArguments accepts and what
 * server and port they give, that no option yields an empty optional, that malformed input throws
 * std::invalid_argument naming the value, and that ApplyProxyChoice changes only the client's
 * proxy server and port.
 */
#include "app/proxy_option.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "web/http_client.h"

namespace {

TEST(ParseProxyArguments, AcceptedForms) {
  // Both the separate and the joined "=" forms are accepted; a missing port becomes 8080, brackets
  // are stripped from IPv6 hosts and an empty value gives an empty server.
  const struct {
    std::vector<std::string> arguments;
    std::string server;
    std::uint16_t port;
  } cases[] = {
      {{"--proxy", "127.0.0.1:3128"}, "127.0.0.1", 3128},
      {{"--proxy=127.0.0.1:3128"}, "127.0.0.1", 3128},
      {{"--proxy", "proxy.lan"}, "proxy.lan", 8080},
      {{"--proxy=localhost:1"}, "localhost", 1},
      {{"--proxy=my_proxy-2:65535"}, "my_proxy-2", 65535},
      {{"--proxy", "[::1]:8888"}, "::1", 8888},
      {{"--proxy=[fe80::1:2]"}, "fe80::1:2", 8080},
      {{"--proxy="}, "", 8080},
      {{"--proxy", ""}, "", 8080},
  };
  for (const auto& c : cases) {
    // has_value is checked before the fields are read.
    const auto choice = ParseProxyArguments(c.arguments);
    ASSERT_TRUE(choice.has_value()) << c.arguments[0];
    EXPECT_EQ(choice->server, c.server) << c.arguments.back();
    EXPECT_EQ(choice->port, c.port) << c.arguments.back();
  }
}

TEST(ParseProxyArguments, NoOptionKeepsTheDesign) {
  // No arguments gives no choice, so the client's own proxy settings stay in force.
  EXPECT_FALSE(ParseProxyArguments({}).has_value());
}

TEST(ParseProxyArguments, RefusesMalformedInput) {
  // Refused: empty or out-of-range ports (0, 65536), non-digits, an empty host, a leading dash,
  // spaces, paths, schemes, unbracketed or malformed IPv6, a repeated option, an unknown option
  // and stray arguments.
  const std::vector<std::vector<std::string>> cases = {
      {"--proxy"},
      {"--proxy=host:"},
      {"--proxy=host:0"},
      {"--proxy=host:65536"},
      {"--proxy=host:80x"},
      {"--proxy=host:-1"},
      {"--proxy=host:123456"},
      {"--proxy=:8080"},
      {"--proxy=-host"},
      {"--proxy=ho st"},
      {"--proxy=host/path"},
      {"--proxy=http://host"},
      {"--proxy=::1"},
      {"--proxy=[::1"},
      {"--proxy=[::1]8080"},
      {"--proxy=[zz::1]"},
      {"--proxy=[]"},
      {"--proxy=a", "--proxy=b"},
      {"--proxies=a"},
      {"extra"},
      {"--proxy=a", "extra"},
  };
  for (const auto& arguments : cases) {
    EXPECT_THROW(ParseProxyArguments(arguments), std::invalid_argument) << arguments.back();
  }
}

TEST(ApplyProxyChoice, OverridesServerAndPortOnly) {
  HttpClient client;
  // A default-constructed client supplies the designed values to compare the untouched fields
  // against.
  const HttpClient design;
  client.ProxyParams.ProxyUsername = "user";
  // Dereferencing is safe here because AcceptedForms shows this form parses.
  ApplyProxyChoice(*ParseProxyArguments({"--proxy=[::1]:3128"}), client);
  EXPECT_EQ(client.ProxyParams.ProxyServer, "::1");
  EXPECT_EQ(client.ProxyParams.ProxyPort, 3128);
  EXPECT_EQ(client.ProxyParams.BasicAuthentication, design.ProxyParams.BasicAuthentication);
  EXPECT_EQ(client.ProxyParams.ProxyUsername, "user");

  ApplyProxyChoice(*ParseProxyArguments({"--proxy="}), client);
  // An empty --proxy= clears a server that was set earlier.
  EXPECT_TRUE(client.ProxyParams.ProxyServer.empty());  // a direct connection
}

TEST(ParseProxyArguments, MessageNamesTheValue) {
  try {
    ParseProxyArguments({"--proxy=host:99999"});
    FAIL() << "no failure";
  } catch (const std::invalid_argument& error) {
    // The message must quote the offending value, "host:99999", so the user sees what was wrong.
    EXPECT_NE(std::string(error.what()).find("host:99999"), std::string::npos) << error.what();
  }
}

}  // namespace
