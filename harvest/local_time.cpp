// The one place that calls the platform's thread-safe localtime: localtime_r
// is POSIX-only, Windows has localtime_s with its arguments swapped.
#include "harvest/local_time.h"

std::optional<std::tm> LocalTimeOf(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &moment) != 0) return std::nullopt;
#else
  if (localtime_r(&moment, &local) == nullptr) return std::nullopt;
#endif
  return local;
}
