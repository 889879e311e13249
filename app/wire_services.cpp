// Installs the real outside services of a run from the runner's options.

#include <memory>

#include "platform/services/ad_simulator.h"
#include "platform/services/network.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "wiring.h"

namespace {

std::optional<int> WireServices(eng::Engine&, const eng::RunOptions& o) {
  eng::Services& s = eng::Services::Get();
  s.Install(std::make_unique<eng::InterfaceReachability>());
  s.ForcedOffline() = o.offline;
  // A headless run opens no browser: the link is logged and recorded only.
  if (!o.headless) s.Install(std::make_unique<eng::XdgUrlOpener>());
  s.Ads().SetFillRate(o.adFill);
  s.Ads().SetLatencySeconds(o.adLatencySeconds);
  return std::nullopt;
}

}  // namespace

APP_REGISTER_WIRING(10, "services", WireServices)
