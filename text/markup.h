// Helpers that take values out of single lines of fetched HTML pages.
//
// They work on bytes: a line may be raw UTF-8 as received or working text in
// Windows-1251; every marker the callers pass is plain ASCII. None of them fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// 1-based position of the leftmost occurrence of `sought` in `text`; 0 when it
// does not occur, and also when either text is empty.
std::size_t TextPos(std::string_view sought, std::string_view text);

// Whether `sought` occurs in `text` (never for an empty `sought`).
inline bool ContainsText(std::string_view text, std::string_view sought) {
  return TextPos(sought, text) != 0;
}

// The text between the first start marker and the first end marker found from
// the start marker's own first character on. Absent, empty and overlapping
// markers give the results of the position arithmetic below, which the page
// readers rely on (an absent start marker does not give an empty result).
std::string ExtractBetween(std::string_view line, std::string_view startMarker,
                           std::string_view endMarker);

// The line with HTML tags ("<" to ">") and character entities ("&" to ";")
// removed. The two switches act independently and never nest; the four
// delimiter characters themselves are never kept.
std::string StripMarkup(std::string_view line);
