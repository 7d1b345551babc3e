// A loopback HTTP peer for tests: listens on 127.0.0.1 on an ephemeral port,
// records every request's raw bytes and answers each request with the next
// reply of its script, byte for byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Reply {
  // What the connection does once the reply's bytes are out.
  enum class Then {
    Keep,   // wait for the next request on the same connection
    Close,  // close the connection (an empty reply closes it without an answer)
    Reset,  // abort it: the client sees a reset
    Stall,  // keep it open and silent until the server is destroyed
  };

  Reply() = default;
  Reply(std::string bytes, Then then = Then::Keep) : then(then) { Add(std::move(bytes)); }

  // Adds bytes sent after a pause, to show a slow or stalling peer.
  Reply& Add(std::string bytes, std::chrono::milliseconds pauseBefore = {}) {
    parts.emplace_back(pauseBefore, std::move(bytes));
    return *this;
  }

  std::vector<std::pair<std::chrono::milliseconds, std::string>> parts;
  Then then = Then::Keep;
};

// "HTTP/1.1 200 OK", a Content-Length for the body, the extra header lines
// (each ending in CR LF), and the body.
std::string OkResponse(std::string_view body, std::string_view extraHeaders = "");

class ScriptedServer {
 public:
  ScriptedServer();
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  std::uint16_t Port() const;

  // Queues the answer to the next request not yet answered.
  void Add(Reply reply);
  // The answer to every request once the queue is empty; without one the
  // connection is closed.
  void SetDefault(Reply reply);

  // Every request received so far, in order, as raw bytes (up to and
  // including the empty line).
  std::vector<std::string> Requests() const;
  std::size_t RequestCount() const;
  // Connections accepted so far.
  std::size_t ConnectionCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A port on 127.0.0.1 where nothing listens: connecting is refused.
std::uint16_t ClosedPort();

// A listener on 127.0.0.1 whose queue is full, so that a further connection
// attempt gets no answer at all (as from a host that drops it).
class UnansweringListener {
 public:
  UnansweringListener();
  ~UnansweringListener();
  UnansweringListener(const UnansweringListener&) = delete;
  UnansweringListener& operator=(const UnansweringListener&) = delete;

  std::uint16_t Port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
