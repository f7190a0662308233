#pragma once
// A loopback HTTP proxy between the application and the real server that lies when told to: per
// request path it cuts answers, swaps JSON types, answers a huge array, trickles, resets the
// connection or answers 500/429 (see Fault); every other request it forwards as it is. It serves on
// its own threads with blocking sockets, never on the window's event loop, so a test of the window's
// responsiveness measures the window and not the proxy.
//
// Each connection carries one exchange ("Connection: close" both ways): the proxy never has to find
// where a spoiled answer ends.

#include "proxy_fault.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class LyingProxy {
 public:
  // Listens on a free loopback port and forwards to the server on `upstreamPort`.
  explicit LyingProxy(int upstreamPort);
  ~LyingProxy();
  LyingProxy(const LyingProxy&) = delete;
  LyingProxy& operator=(const LyingProxy&) = delete;

  bool isListening() const { return port_ > 0; }
  int port() const { return port_; }

  // From now on, requests for `path` (without the query; a trailing "*" matches every path starting
  // with what precedes it) and, when given, `method`, get `fault`. The first matching lie wins.
  void lie(Fault fault, std::string path, std::string method = {});
  // Forwards everything faithfully again.
  void tellTheTruth();
  // How many answers were spoiled since the last tellTheTruth().
  int liesTold() const { return liesTold_.load(); }

 private:
  struct Lie {
    Fault fault;
    std::string path;
    std::string method;
  };

  void acceptLoop();
  void serve(int client);
  bool faultFor(const std::string& method, const std::string& target, Fault& fault) const;
  void trickle(int client, const std::string& bytes);

  int upstreamPort_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> liesTold_{0};
  std::thread acceptor_;

  mutable std::mutex mutex_;
  std::vector<Lie> lies_;
  std::set<int> openClients_;  // shut down on destruction, so no exchange outlives the proxy
  int serving_ = 0;
  std::condition_variable allServed_;
};

}  // namespace e2e
