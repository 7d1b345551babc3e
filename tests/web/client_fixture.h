// A client whose proxy is a scripted loopback server, with short time limits.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/scripted_server.h"
#include "web/http_client.h"
#include "web/web_error.h"

class ProxyTest : public testing::Test {
 protected:
  ProxyTest() {
    using namespace std::chrono_literals;
    client.ProxyParams.ProxyPort = server.Port();
    client.ReadTimeout = 3s;
    client.ErrorBodyTimeout = 300ms;
  }

  std::string Get(std::string_view address) {
    std::string body;
    client.Get(address, [&](std::string_view piece) { body += piece; });
    return body;
  }

  ScriptedServer server;
  HttpClient client;
};

// The WebError that action throws; a test failure when it throws none.
inline WebError CaughtWebError(const std::function<void()>& action) {
  try {
    action();
  } catch (const WebError& e) {
    return e;
  }
  ADD_FAILURE() << "no WebError thrown";
  return WebError(WebErrorKind::Protocol, "(none)");
}
