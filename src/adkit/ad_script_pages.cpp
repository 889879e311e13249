// The page hook: what each screen's opening asks of the ad kit, and its analytics event.

#include <iterator>
#include <string>

#include "adkit/ad_script.h"
#include "core/game_enums_data.h"
#include "platform/engine/log.h"
#include "platform/services/analytics.h"
#include "remoteconfig/vorlix_xml_reader.h"

namespace {

struct PageEvent {
  const char* member;  // the enumeration member's name, as the page line shows it
  eng::ProgressionStatus status;
  const char* eventName;  // followed by the level number
};

constexpr PageEvent kPageEvents[] = {
    {"menu", eng::ProgressionStatus::Start, "My_Menu"},
    {"upgrade", eng::ProgressionStatus::Start, "My_Upgrade"},
    {"levelSelection", eng::ProgressionStatus::Start, "My_Levelselection"},
    {"inGame", eng::ProgressionStatus::Start, "My_InGame"},
    {"levelComplete", eng::ProgressionStatus::Complete, "My_LevelComplete"},
    {"levelFail", eng::ProgressionStatus::Fail, "My_LevelFail"},
    {"PrelevelFail", eng::ProgressionStatus::Fail, "My_PreLevelFail"},
};

const PageEvent* EventOf(AdScript::myPage page) {
  const int index = static_cast<int>(page);
  if (index < 0 || index >= static_cast<int>(std::size(kPageEvents))) return nullptr;
  return &kPageEvents[index];
}

}  // namespace

void AdScript::RunActions(myPage currentPage, int levelNo) {
  const PageEvent* event = EventOf(currentPage);
  // A value outside the enumeration shows as its number, as the enumeration's own text would.
  eng::Log::Info(eng::Str("<color=green>currentpage:::</color>",
                          event ? std::string(event->member)
                                : std::to_string(static_cast<int>(currentPage))));
  if (!event) return;

  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  switch (currentPage) {
    case myPage::menu:
      RequestRewardedVideoOnce();
      break;
    case myPage::inGame:
      CountGameStart();
      break;
    case myPage::levelComplete:
      // Without a reader (a kit started on its own) the attempt comes at once and no
      // prompt is checked; the event below is sent all the same.
      ScheduleCall("ShowAd", reader ? reader->LC_delay : 0.0f);
      if (reader) reader->CheckRateSharePopUp(levelNo);
      break;
    case myPage::levelFail:
      ScheduleCall("ShowAd", reader ? reader->LF_Delay : 0.0f);
      break;
    case myPage::upgrade:
    case myPage::levelSelection:
    case myPage::PrelevelFail:
      break;
  }
  eng::Analytics::ProgressionEvent(event->status, eng::Str(event->eventName, levelNo), 0);
}

void AdScript::RequestRewardedVideoOnce() {
  if (admobRewardedAdRequested || !InternetRechability()) return;
  RequestRewardBasedVideo();
  admobRewardedAdRequested = true;
  eng::Log::Error("reward based video requested:::");
}

void AdScript::CountGameStart() {
  if (requestOnlyOneTime) return;
  GameEnumsData::showAdFromIndex += 1;
  eng::Log::Error(eng::Str("showAdFromIndex: ", GameEnumsData::showAdFromIndex,
                           " showAdFrom_Index: ", showAdFrom_Index));
  if (GameEnumsData::showAdFromIndex < showAdFrom_Index) {
    eng::Log::Error("done initialize ");
    return;
  }
  eng::Log::Error("initialize ");
  InitializeAllAds();
  // Counted as done also when InitializeAllAds found no connection and requested nothing.
  requestOnlyOneTime = true;
}
