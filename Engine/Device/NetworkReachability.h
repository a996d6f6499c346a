#pragma once

namespace engine {

// The device's report of whether any network is available; no request is made to test it.
// On a desktop it is switched by hand: the app starts it off for --offline and a key toggles it.
class NetworkReachability {
 public:
  explicit NetworkReachability(bool reachable = true) : reachable_(reachable) {}

  bool isReachable() const { return reachable_; }
  void setReachable(bool reachable);
  void toggle() { setReachable(!reachable_); }

 private:
  bool reachable_;
};

}  // namespace engine
