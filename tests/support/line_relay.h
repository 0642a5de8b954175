// A line between a client and the host on loopback that a test can cut, or make slow: the client sends to
// the relay's port, and the host sees the relay as the client.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace maravel {

class LineRelay {
 public:
  explicit LineRelay(std::uint16_t hostPort);
  LineRelay(const LineRelay&) = delete;
  LineRelay& operator=(const LineRelay&) = delete;
  ~LineRelay();

  // Where the client is to connect, on 127.0.0.1.
  std::uint16_t Port() const;

  // While cut, every datagram is lost, both ways.
  void Cut(bool cut) { cut_ = cut; }
  // Each datagram from now on is held this long on its way, either way.
  void Delay(std::uint32_t milliseconds) { delayMs_ = milliseconds; }

 private:
  struct Sockets;
  void Carry(bool towardsHost);

  std::unique_ptr<Sockets> sockets_;
  std::atomic<bool> cut_ = false, closing_ = false;
  std::atomic<std::uint32_t> delayMs_ = 0;
  std::thread towardsHost_, towardsClient_;
};

}  // namespace maravel
