// A data folder for the stand-in in a fresh temporary directory: the real
// table of places, with pictures for only a few of them.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

class StandinData {
 public:
  // Copies the source folder's countries.tsv, and for each index in `withImages`
  // its coat of arms, also as its flag (the flags are generated elsewhere).
  explicit StandinData(std::initializer_list<int> withImages);
  ~StandinData();
  StandinData(const StandinData&) = delete;
  StandinData& operator=(const StandinData&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// The stand-in's own source folder (countries.tsv, images/).
std::filesystem::path StandinSourceDir();

std::string ReadFile(const std::filesystem::path& file);
