// Stand-ins for the window: they record what the facts command shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "facts/all_coats_pass.h"
#include "facts/facts_view.h"
#include "text/utf8_decode.h"
#include "text/win1251.h"

inline constexpr Color kWindowColor = 0xF0F0F0;

class RecordingView : public FactsView {
 public:
  std::string name;                // working text, as the combo box gives it
  std::vector<std::string> lines;  // UTF-8, for readable comparisons
  int clears = 0;
  int surfaceUses = 0;
  std::optional<Bitmap> surface;

  void SetName(const std::string& utf8) { name = DecodeUtf8Line(utf8); }

  std::string CountryName() override { return name; }
  void ClearFacts() override {
    ++clears;
    lines.clear();
  }
  void AddFactLine(std::string_view line) override { lines.push_back(Win1251ToUtf8(line)); }
  Bitmap& PictureSurface() override {
    ++surfaceUses;
    if (!surface) surface.emplace(249, 209, 0x000000);
    return *surface;
  }
  Color BackgroundColor() override { return kWindowColor; }
};

// A combo box of country names (UTF-8) whose choice sets the view's name.
class RecordingChoice : public CountryChoice {
 public:
  RecordingChoice(RecordingView& view, std::vector<std::string> names)
      : view_(view), names_(std::move(names)) {}

  std::vector<int> chosen;

  int ChoiceCount() override { return static_cast<int>(names_.size()); }
  void ChooseCountry(int index) override {
    chosen.push_back(index);
    view_.SetName(names_.at(static_cast<std::size_t>(index)));
  }

 private:
  RecordingView& view_;
  std::vector<std::string> names_;
};
