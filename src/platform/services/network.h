#pragma once
// Network reachability as scripts ask for it, with the runner's offline override.

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* NetworkReachabilityName(NetworkReachability r);

class Network {
 public:
  /// Asked afresh on every call: NotReachable while forced offline, else the probe's answer.
  static NetworkReachability Reachability();
  /// The runner's --offline and the script's offline/online: true forces NotReachable,
  /// false hands the answer back to the probe.
  static void SetForcedOffline(bool offline);
  static bool IsForcedOffline();
};

/// What the platform reports when nothing forces it.
class ReachabilityProbe {
 public:
  virtual ~ReachabilityProbe() = default;
  virtual NetworkReachability Probe() = 0;
};

/// The tests' switch; reachable through a local network until set otherwise.
class SwitchReachability : public ReachabilityProbe {
 public:
  void Set(NetworkReachability r) { state_ = r; }
  NetworkReachability Probe() override { return state_; }

 private:
  NetworkReachability state_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

/// Desktop: reachable through a local network while an interface other than loopback is up
/// and has an address.
class InterfaceReachability : public ReachabilityProbe {
 public:
  NetworkReachability Probe() override;
};

}  // namespace eng
