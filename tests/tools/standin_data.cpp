#include "standin_data.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

// Pads the index to three digits to match the picture file names, e.g. 7 gives "007" and 175 stays
// "175".
std::string Number(int index) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", index);
  return number;
}

}  // namespace

fs::path StandinSourceDir() { return STANDIN_SOURCE_DIR; }

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

StandinData::StandinData(std::initializer_list<int> withImages) {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The clock stamp, the random number and the process-wide counter together keep two objects made
  // at the same tick apart. This matters because copy_file throws when its target already exists.
  dir_ = fs::temp_directory_path() /
         ("standin-" + std::to_string(stamp) + "-" + std::to_string(std::random_device{}()) + "-" +
          std::to_string(counter++));
  fs::create_directories(dir_ / "images" / "flags");
  fs::create_directories(dir_ / "images" / "coats");
  fs::copy_file(StandinSourceDir() / "countries.tsv", dir_ / "countries.tsv");
  for (const int index : withImages) {
    const auto coat = StandinSourceDir() / "images" / "coats" / (Number(index) + ".png");
    fs::copy_file(coat, dir_ / "images" / "coats" / (Number(index) + ".png"));
    fs::copy_file(coat, dir_ / "images" / "flags" / (Number(index) + ".png"));
  }
}

StandinData::~StandinData() {
  // Uses the error_code overload so a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}
