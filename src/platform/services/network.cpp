/*
 * Answers whether the network can be reached: the offline override kept in Services wins,
 * otherwise the installed probe is asked. The desktop probe only reads the system's interface list
 * and sends no traffic, so its answer says nothing about the internet beyond.
 */
#include "platform/services/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/services/services.h"

namespace eng {

const char* NetworkReachabilityName(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "?";
}

NetworkReachability Network::Reachability() {
  Services& s = Services::Get();
  if (s.ForcedOffline()) return NetworkReachability::NotReachable;
  return s.Reachability().Probe();
}

void Network::SetForcedOffline(bool offline) { Services::Get().ForcedOffline() = offline; }

bool Network::IsForcedOffline() { return Services::Get().ForcedOffline(); }

NetworkReachability InterfaceReachability::Probe() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An interface without an address has a null ifa_addr, so this test must come before sa_family
    // is read below.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
    int family = a->ifa_addr->sa_family;
    // Entries of other families, such as link-level ones, don't count.
    up = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace eng
