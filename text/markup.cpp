#include "text/markup.h"

#include <cstdint>
#include <cstring>

#include "text/swar.h"

std::size_t TextPos(std::string_view sought, std::string_view text) {
  if (sought.empty() || text.empty()) return 0;
  const std::size_t at = text.find(sought);
  return at == std::string_view::npos ? 0 : at + 1;
}

namespace {

// Copy of `count` characters from the 1-based `index` on, with the forgiving
// bounds of the classic string routine: index below 1 counts as 1, a negative
// count or an index past the end gives the empty text, a long count is cut.
std::string CopyText(std::string_view text, std::int64_t index, std::int64_t count) {
  const auto length = static_cast<std::int64_t>(text.size());
  if (index < 1) index = 1;
  if (text.empty() || index > length || count <= 0) return {};
  if (count > length - index + 1) count = length - index + 1;
  return std::string(
      text.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

}  // namespace

std::string ExtractBetween(std::string_view line, std::string_view startMarker,
                           std::string_view endMarker) {
  const auto p = static_cast<std::int64_t>(TextPos(startMarker, line));
  const auto markerLength = static_cast<std::int64_t>(startMarker.size());
  // The end marker is sought from the start marker's first character (the whole
  // line when the start marker is absent), so an overlapping end marker counts.
  const std::size_t tailStart = p > 0 ? static_cast<std::size_t>(p - 1) : 0;
  const auto q = static_cast<std::int64_t>(TextPos(endMarker, line.substr(tailStart)));
  return CopyText(line, p + markerLength, q - 1 - markerLength);
}

std::string StripMarkup(std::string_view line) {
  std::string result(line.size(), '\0');
  char* out = result.data();
  bool inTag = false;
  bool inEntity = false;
  const char* at = line.data();
  const char* const end = at + line.size();
  while (at < end) {
    // Every run up to the next delimiter is either kept whole or dropped whole.
    const char* next = FindAnyOf4(at, end, '<', '>', '&', ';');
    if (!inTag && !inEntity) {
      std::memcpy(out, at, static_cast<std::size_t>(next - at));
      out += next - at;
    }
    if (next == end) break;
    switch (*next) {
      case '<':
        inTag = true;
        break;
      case '>':
        inTag = false;
        break;
      case '&':
        inEntity = true;
        break;
      default:
        inEntity = false;
        break;  // ';'
    }
    at = next + 1;
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}
