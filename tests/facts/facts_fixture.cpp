#include "facts_fixture.h"

#include <random>

void FactsFixture::SetUp() {
  previousDir_ = std::filesystem::current_path();
  std::random_device seed;
  workDir_ = std::filesystem::temp_directory_path() /
             ("facts-test-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(workDir_ / "map" / "герб");
  std::filesystem::current_path(workDir_);
}

void FactsFixture::TearDown() {
  std::filesystem::current_path(previousDir_);
  std::filesystem::remove_all(workDir_);
}

void FactsFixture::AnswerPage(const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& line : lines) body += line + "\n";
  AnswerBytes(body);
}

void FactsFixture::AnswerBytes(const std::string& bytes) { http.answers.push_back(bytes); }

void FactsFixture::AnswerNotFound() { http.answers.push_back("!HTTP/1.1 404 Not Found"); }

std::vector<std::string> FactsFixture::RequestLines() const {
  std::vector<std::string> lines;
  for (const std::string& a : http.requested) lines.push_back("GET " + a + " HTTP/1.1");
  return lines;
}

std::string FactsFixture::ArticleRequest(const std::string& pathAfterWiki) {
  return "GET http://ru.wikipedia.org/wiki/" + pathAfterWiki + " HTTP/1.1";
}

std::filesystem::path FactsFixture::CoatFile(const std::string& utf8Name) {
  return std::filesystem::path("map") / "герб" / (utf8Name + ".png");
}
