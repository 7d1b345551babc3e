// The stand-in's HTTP/1.1 side: a loopback server that takes the program's
// proxy requests, answers them from the catalog over kept connections and can
// slow down or spoil answers on purpose for reliability runs.
#pragma once

#include <memory>
#include <ostream>

#include "tools/encyclopedia/catalog.h"

namespace boost::asio {
class io_context;
}

enum class FailMode {
  kNotFound,        // answer 404 instead
  kCutBody,         // send half the body, then close
  kCloseConnection  // answer in full as kept alive, then close anyway
};

struct ServerOptions {
  unsigned short port = 0;  // 0: any free port
  int delayMs = 0;          // wait before every answer
  int failEvery = 0;        // spoil every N-th request (0: never)
  FailMode failMode = FailMode::kNotFound;
};

struct StandinServerState;

class StandinServer {
 public:
  // Listens on 127.0.0.1 at once; serves while `io` runs. Logs one line per
  // request to `log`. `catalog` and `log` must outlive the server.
  StandinServer(boost::asio::io_context& io, const Catalog& catalog, const ServerOptions& options,
                std::ostream& log);
  ~StandinServer();
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  unsigned short Port() const;

  // Stops accepting and closes every open connection, so that `io` runs out
  // of work.
  void Stop();

 private:
  std::shared_ptr<StandinServerState> state_;
};
