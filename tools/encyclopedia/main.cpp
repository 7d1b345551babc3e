// encyclopedia_standin: the offline stand-in for the encyclopedia and its
// image host, a loopback HTTP proxy for the program, its tests and benchmarks.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/encyclopedia/catalog.h"
#include "tools/encyclopedia/options.h"
#include "tools/encyclopedia/server.h"

int main(int argc, char** argv) {
  StandinOptions options;
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      std::cout << kStandinUsage;
      return 0;
    }
    options = ParseStandinOptions(args, ENCYCLOPEDIA_DATA_DIR);
  } catch (const std::invalid_argument& error) {
    std::cerr << "encyclopedia_standin: " << error.what() << "\n" << kStandinUsage;
    return 2;
  }
  try {
    const Catalog catalog(options.dataDir);
    if (catalog.MissingImageCount() > 0) {
      std::cerr << "encyclopedia_standin: " << catalog.MissingImageCount()
                << " pictures missing under " << (options.dataDir / "images").string()
                << "; their addresses answer 404" << std::endl;
    }
    boost::asio::io_context io;
    StandinServer server(io, catalog, options.server, std::cerr);
    // Ready for a stop before anyone learns the port.
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&server](const boost::system::error_code&, int) { server.Stop(); });

    // Scripts start the stand-in on port 0 and read the port from this line.
    std::cout << server.Port() << std::endl;
    std::cerr << "encyclopedia_standin: " << catalog.PlaceCount()
              << " places, proxy on 127.0.0.1:" << server.Port() << std::endl;
    io.run();
    std::cerr << "encyclopedia_standin: stopped" << std::endl;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "encyclopedia_standin: " << error.what() << std::endl;
    return 1;
  }
}
