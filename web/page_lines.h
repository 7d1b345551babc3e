// Pages fetched as lines of raw bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/http_client.h"

// GETs the address and splits the whole body into lines (SplitPageLines).
// Throws WebError on every failure.
std::vector<std::string> FetchPageLines(HttpClient& client, std::string_view address);

// Lines end at CR, LF or CR LF; a NUL byte ends the whole text; a line end at
// the very end adds no empty line. The bytes are kept as they are.
std::vector<std::string> SplitPageLines(std::string_view body);
