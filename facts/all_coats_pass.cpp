#include "facts/all_coats_pass.h"

void ShowAllCoatsOfArms(CountryChoice& choice, const std::function<void()>& showFacts) {
  const int count = choice.ChoiceCount();
  for (int i = 0; i < count; ++i) {
    choice.ChooseCountry(i);
    try {
      showFacts();
    } catch (...) {
      // Whatever failed, the pass goes on with the next country unannounced.
    }
  }
}
