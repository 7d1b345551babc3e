// A cheap test that lets the article pass skip decoding most page lines.
#pragma once

#include <string_view>

// Whether a raw line is UTF-8 of 1- to 3-byte sequences in their shortest
// form (surrogate codes pass, they decode to "?"). Such a line decodes character for character, so
// a marker without "?" shows in its decoded text exactly when the marker's own UTF-8 form is in the
// line; any other line has to be decoded to tell.
bool IsPlainUtf8(std::string_view line);
