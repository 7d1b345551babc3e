// Where the encyclopedia lives: the Russian-language Wikipedia.
#pragma once

#include <string_view>

inline constexpr std::string_view kEncyclopediaHost = "ru.wikipedia.org";

// Path of the list of the world's countries (the title «Страны_мира»,
// percent-encoded in UTF-8), the list page's designed address after the host.
inline constexpr std::string_view kCountryListPath =
    "/wiki/%D0%A1%D1%82%D1%80%D0%B0%D0%BD%D1%8B_%D0%BC%D0%B8%D1%80%D0%B0";
