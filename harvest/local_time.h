// Calendar time in the system's local time zone.
#pragma once

#include <ctime>
#include <optional>

// The local calendar time of `moment`; nothing when the C library cannot
// represent it.
std::optional<std::tm> LocalTimeOf(std::time_t moment);
