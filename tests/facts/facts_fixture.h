// A fresh working directory with "map/герб", a client through the scripted
// proxy on the loopback, and the recording window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "recording_view.h"
#include "tests/support/scripted_server.h"
#include "web/http_client.h"

// A 2 x 1 PNG: an opaque pixel 0xC01020, then a fully transparent one.
inline const std::string kCoatPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63"
    "\x38\x20\xa0\xf0\x9f\x01\x08\x00\x0c\x34\x01\xf0\x51\xb7\xcf\xfb\x00\x00\x00\x00\x49\x45"
    "\x4e\x44\xae\x42\x60\x82",
    72);
inline constexpr Color kCoatColor = 0xC01020;

// Article lines as the encyclopedia writes them (UTF-8).
inline const std::string kCapitalRow =
    R"(<tr><th><b><a href="/wiki/Capital" title="Столица">Столица</a></b></td>)";
inline const std::string kCurrencyRow =
    R"(<tr><th><b><a href="/wiki/Currency" title="Валюта">Валюта</a></b></td>)";
inline const std::string kDomainRow =
    R"(<tr><th><b><a href="/wiki/Domain" title="Домен">Интернет-домен</a></b></td>)";
inline const std::string kIsoRow =
    R"(<tr><th><b><a href="/wiki/ISO_3166-1" title="ISO 3166-1">Код ISO</a></b></td>)";
inline const std::string kCoatRow =
    R"(<td><a href="/wiki/File:Coat.svg"><img alt="Герб" src="//upload.wikimedia.org/coat.png" width="100" height="90" /></a></td>)";
inline const std::string kCoatRequest = "GET http://upload.wikimedia.org:80/coat.png HTTP/1.1";

class FactsFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The next answer of the proxy: a page of these lines, or bytes as they are.
  void AnswerPage(const std::vector<std::string>& lines);
  void AnswerBytes(const std::string& bytes);
  void AnswerNotFound();
  // The first line of every request the proxy got, in order.
  std::vector<std::string> RequestLines() const;

  static std::string ArticleRequest(const std::string& pathAfterWiki);
  static std::filesystem::path CoatFile(const std::string& utf8Name);

  ScriptedServer server;  // outlives the client's kept connection
  RecordingView view;
  HttpClient http;

 private:
  std::filesystem::path previousDir_;
  std::filesystem::path workDir_;
};
