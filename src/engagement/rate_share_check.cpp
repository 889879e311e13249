// The configuration reader's check after a completed level: whether the rate or the share
// prompt follows. It lives with the prompts it schedules.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engagement/rate_share_check.h"

#include "adkit/ad_script.h"
#include "remoteconfig/vorlix_xml_reader.h"

// The configuration is meant to hold three levels per list; a shorter list (or none, when
// no configuration arrived in this run) compares the entries it has.
bool IsPromptLevel(const std::vector<float>& levels, int level) {
  const float f = static_cast<float>(level);
  const size_t count = std::min<size_t>(levels.size(), 3);
  for (size_t i = 0; i < count; ++i)
    if (levels[i] == f) return true;
  return false;
}

void VorlixXMLReader::CheckRateSharePopUp(int levelNumber) {
  AdScript* kit = AdScript::_instance.Get();
  if (!kit || !kit->InternetRechability()) return;
  if (IsPromptLevel(RateData, levelNumber)) kit->ScheduleCall("ShowRatePopup", 1.0f);
  if (IsPromptLevel(ShareData, levelNumber)) kit->ScheduleCall("ShowSharePopup", 1.0f);
}
