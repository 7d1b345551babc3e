// Everything the stand-in serves, built once in memory from its data folder,
// and the answer to each request target.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One answer before framing. `body` points into the catalog or a constant.
struct Reply {
  int status = 200;
  std::string_view reason = "OK";
  std::string_view contentType;
  std::string_view body;
  bool chunked = false;  // pages go out chunked, everything else with a length
};

class Catalog {
 public:
  // Reads dataDir/countries.tsv and the pictures in dataDir/images/flags and
  // dataDir/images/coats (NNN.png by place index; missing ones answer 404).
  explicit Catalog(const std::filesystem::path& dataDir);

  // The answer for a request target (absolute form through the proxy, or a
  // path with its Host header): the list page, an article by its title in
  // Windows-1251, UTF-8 or percent-encoded, or an image; 404 for what the
  // encyclopedia or the image host does not have, 502 for any other host.
  Reply Answer(std::string_view target, std::string_view hostHeader) const;

  std::size_t PlaceCount() const { return articles_.size(); }
  // Pictures linked from the pages whose files were not in the data folder.
  int MissingImageCount() const { return missingImages_; }

 private:
  Reply Page(std::string_view path) const;
  Reply Picture(std::string_view path) const;

  std::string listPage_;
  std::vector<std::string> articles_;
  std::string missingArticle_;
  std::unordered_map<std::string, const std::string*> pagesByTitle_;
  std::unordered_map<std::string, std::string> imagesByPath_;
  int missingImages_ = 0;
};
