// The stand-in's command line.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "tools/encyclopedia/server.h"

// Everything the command line sets: the server's port, delay and fault settings, and the folder
// with countries.tsv and images/. ParseStandinOptions fills that folder from a default the caller
// gives when --data is absent.
struct StandinOptions {
  ServerOptions server;
  std::filesystem::path dataDir;
};

// Printed for a lone -h or --help and after every parse error; main keeps the promise that the
// port comes first on stdout.
inline constexpr std::string_view kStandinUsage =
    "usage: encyclopedia_standin [--port N] [--delay-ms N] [--fail-every N]\n"
    "                            [--fail-mode 404|cut|close] [--data DIR]\n"
    "  --port N        listen on 127.0.0.1:N; 0 (the default) picks a free port.\n"
    "                  The port is printed on stdout as the first line.\n"
    "  --delay-ms N    wait N ms before every answer (default 0)\n"
    "  --fail-every N  spoil every N-th request (default 0: never), as --fail-mode says:\n"
    "                  404 answers 404, cut sends half the body and closes,\n"
    "                  close answers in full and then closes the kept connection\n"
    "  --data DIR      folder with countries.tsv and images/ (default: the sources')\n";

// Reads the arguments after the program name; throws std::invalid_argument
// with a message for anything it does not understand.
StandinOptions ParseStandinOptions(std::span<const std::string_view> args,
                                   const std::filesystem::path& defaultDataDir);
