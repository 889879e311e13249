// The runner's script commands served by the services: `ad close|finish|skip`,
// `offline`, `online`.

#include "platform/engine/log.h"
#include "platform/engine/run_script.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/network.h"
#include "platform/services/services.h"

namespace {

// Registers the script commands that drive the simulated adverts and the offline override. For
// 'ad', CheckAd returns an error text, empty when the line is good, and RunAd relies on its having
// let through just one of three words: whatever is neither close nor finish is treated as skip. An
// advert call that reports false becomes a warning.
std::string CheckAd(const eng::RunScript::Line& l) {
  if (l.args.size() != 1 || (l.args[0] != "close" && l.args[0] != "finish" && l.args[0] != "skip"))
    return "'ad' takes one of close, finish, skip";
  return "";
}

void RunAd(const eng::RunScript::Line& l) {
  eng::AdSimulator& ads = eng::Services::Get().Ads();
  const std::string& what = l.args[0];
  bool done = what == "close" ? ads.Close() : what == "finish" ? ads.Finish() : ads.Skip();
  if (!done) eng::Log::Warning("script: ad " + what + ": no advert that can " + what + " is showing");
}

}  // namespace

ENG_REGISTER_SCRIPT_COMMAND("ad", CheckAd, RunAd)
ENG_REGISTER_SCRIPT_COMMAND("offline", eng::ArgCount(0), [](const eng::RunScript::Line&) {
  eng::Network::SetForcedOffline(true);
  eng::Log::Info("network: offline (script)");
})
ENG_REGISTER_SCRIPT_COMMAND("online", eng::ArgCount(0), [](const eng::RunScript::Line&) {
  eng::Network::SetForcedOffline(false);
  eng::Log::Info("network: online (script)");
})
