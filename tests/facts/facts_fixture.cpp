/*
 * Gives each facts test a fresh, randomly named temp directory holding map/герб and makes it the
 * working directory. The client sends its requests through the scripted server, which acts as a
 * proxy on the loopback. The Answer methods queue the server's replies in order, and RequestLines
 * and ArticleRequest give the forms the tests compare against.
 */
#include "facts_fixture.h"

#include <random>

void FactsFixture::SetUp() {
  previousDir_ = std::filesystem::current_path();
  std::random_device seed;
  // Two random numbers make the folder name unlikely to clash with another run.
  workDir_ = std::filesystem::temp_directory_path() /
             ("facts-test-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(workDir_ / "map" / "герб");
  std::filesystem::current_path(workDir_);
  http.ProxyParams.ProxyServer = "127.0.0.1";
  http.ProxyParams.ProxyPort = server.Port();
}

void FactsFixture::TearDown() {
  // The old working directory is restored before the folder is removed, so the removal does not
  // target the directory the process is in.
  std::filesystem::current_path(previousDir_);
  std::filesystem::remove_all(workDir_);
}

void FactsFixture::AnswerPage(const std::vector<std::string>& lines) {
  std::string body;
  // Every line, the last one included, ends in a single LF.
  for (const std::string& line : lines) body += line + "\n";
  AnswerBytes(body);
}

void FactsFixture::AnswerBytes(const std::string& bytes) { server.Add(Reply(OkResponse(bytes))); }

void FactsFixture::AnswerNotFound() {
  server.Add(Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
}

std::vector<std::string> FactsFixture::RequestLines() const {
  std::vector<std::string> lines;
  for (const std::string& request : server.Requests()) {
    // Keeps only the request line; a request without CR LF is kept whole.
    lines.push_back(request.substr(0, request.find("\r\n")));
  }
  return lines;
}

std::string FactsFixture::ArticleRequest(const std::string& pathAfterWiki) {
  // The request line is in absolute form because requests go through the proxy, and the port is
  // written out.
  return "GET http://ru.wikipedia.org:80/wiki/" + pathAfterWiki + " HTTP/1.1";
}

std::filesystem::path FactsFixture::CoatFile(const std::string& utf8Name) {
  return std::filesystem::path("map") / "герб" / (utf8Name + ".png");
}
