// The all-coats-of-arms pass: the country-facts command run for every country
// of the window's country list, one after another.
#pragma once

#include <functional>

// The window's list of countries to choose from.
class CountryChoice {
 public:
  virtual ~CountryChoice() = default;

  virtual int ChoiceCount() = 0;
  // Makes the country at `index` the one the facts command reads.
  virtual void ChooseCountry(int index) = 0;
};

// Chooses each country in turn and runs `showFacts`, dropping its failures
// silently so that one country's trouble never stops the pass.
void ShowAllCoatsOfArms(CountryChoice& choice, const std::function<void()>& showFacts);
