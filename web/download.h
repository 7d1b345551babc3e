// Downloading a file.
#pragma once

#include <string_view>

#include "web/http_client.h"

// GETs the address into the file. The address gets "http:" in front when
// "http:" occurs nowhere in it (protocol-relative addresses). fileName is
// working text with "\" as the separator.
//
// The body goes into a temporary file beside the target, which replaces the
// target only once the whole body has arrived: a failure leaves the target as
// it was. When the target cannot be created (missing folder, a folder in its
// place, a refused name) the call fails with "Cannot create file "<full
// path>". <reason>" before any request; a failed replace says the same.
void DownloadToFile(HttpClient& client, std::string_view address, std::string_view fileName);
