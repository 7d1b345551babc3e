// One TCP connection with time limits on every wait.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "web/byte_source.h"

class SocketConnection : public ByteSource {
 public:
  // Resolves host (only through the system's own tables for a numeric or
  // listed name) and connects within connectTimeout. Throws WebError (Socket).
  SocketConnection(const std::string& host, std::uint16_t port,
                   std::chrono::milliseconds connectTimeout);
  ~SocketConnection() override;

  // Sends all bytes; throws WebError (Socket, ReadTimeout when stuck for timeout).
  void Send(std::string_view bytes, std::chrono::milliseconds timeout);
  std::string_view Receive(std::chrono::milliseconds idle) override;

  // Bytes received since the last Send: none means the peer never answered.
  std::uint64_t ReceivedSinceSend() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
