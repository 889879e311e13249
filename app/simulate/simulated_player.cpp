/*
 * Plays a session by pressing the game's own buttons on timers, one look at the screen per Update.
 * Adverts and popups are handled first, and the scene logic runs in frames where neither is
 * showing. Waits are measured from two marks, when the scene was entered and when an overlay was
 * last seen, so an interruption makes the player think again. The plan is a shared static that
 * UsePlan fills, and play_ walks through its plays, moving on at the outcome screens.
 */
#include "simulate/simulated_player.h"

#include <algorithm>
#include <optional>

#include "core/game_enums.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/run_script.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"

namespace sim {
namespace {

// One plan for the whole process, created empty on first use. An empty plan has no play, so the
// player leaves at the menu.
Plan& CurrentPlan() {
  static Plan plan;
  return plan;
}

// Selects which of the plan's durations applies: thinkSeconds, advertSeconds or promptSeconds.
enum class Wait { Think, Advert, Prompt };

// The kit's popups as the player meets them: what the log line calls it, the popup
// object, the control that closes it, and how long the player looks at it first.
struct PopupKind {
  // Logged after "player: sees ". IsPrompt and IsInterruption compare these words exactly, so a
  // change here must be made there too.
  const char* seen;
  const char* object;
  const char* close;
  Wait wait;
  const char* first = nullptr;  // pressed before the close (the rate prompt's stars)
};
const PopupKind kPopups[] = {
    {"privacy notice", "AdScript/AdCanvas/PrivacyPopup", "AdScript/AdCanvas/PrivacyPopup/Panel/AcceptBtn", Wait::Think},
    {"menu advert", "AdScript/AdCanvas/MenuAd", "AdScript/AdCanvas/MenuAd/Panel/CloseBtn", Wait::Advert},
    {"internal interstitial", "AdScript/AdCanvas/InternalAdPopup", "AdScript/AdCanvas/InternalAdPopup/CloseBtn",
     Wait::Advert},
    {"rate prompt", "AdScript/AdCanvas/RatePopup", "AdScript/AdCanvas/RatePopup/Popup/TapToContinueBtn", Wait::Prompt,
     "AdScript/AdCanvas/RatePopup/Popup/Stars/StarBtn3"},
    {"share prompt", "AdScript/AdCanvas/SharePopup", "AdScript/AdCanvas/SharePopup/Popup/CloseBtn", Wait::Prompt},
    {"gift popup", "AdScript/AdCanvas/FreeGiftPopUp", "AdScript/AdCanvas/FreeGiftPopUp/Popup/CloseBtn", Wait::Prompt},
    {"more-games popup", "AdScript/AdCanvas/MoreGamesPopup", "AdScript/AdCanvas/MoreGamesPopup/Popup/CloseBtn",
     Wait::Think},
    {"exit page", "AdScript/AdCanvas/ExitPopUp", "AdScript/AdCanvas/ExitPopUp/Panel/NoBtn", Wait::Think},
};

// A level may take a while on autopilot; one that takes this long has gone wrong.
constexpr double kGiveUpSeconds = 240;

// Looks in the persistent scene or in the active one. A missing object, or no active scene, counts
// as not shown.
bool IsShown(const char* path, bool persistent) {
  eng::SceneManager& scenes = eng::Engine::Current().Scenes();
  eng::GameObject* o = nullptr;
  if (persistent) o = scenes.Persistent().FindByPath(path);
  else if (eng::Scene* s = scenes.Active()) o = s->FindByPath(path);
  return o && o->ActiveInHierarchy();
}

// A command that fails is logged as a warning and the session carries on.
void Run(const std::string& command, const std::vector<std::string>& args) {
  if (std::string why = eng::RunScript::RunCommand(command, args); !why.empty())
    eng::Log::Warning("player: " + command + ": " + why);
}

bool IsLevelScene(const std::string& name) {
  // "Level7" is a level, while "LevelComplete" and "LevelSelection" are not. The size test keeps
  // out a bare "Level", because all_of is true for an empty range.
  return name == "GameScene" || (name.size() > 5 && name.rfind("Level", 0) == 0 &&
                                 std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

void SimulatedPlayer::UsePlan(Plan plan) { CurrentPlan() = std::move(plan); }

const Play* SimulatedPlayer::CurrentPlay() const {
  const Plan& plan = CurrentPlan();
  // Null once the plays are used up; callers must check before reading it.
  return play_ < plan.plays.size() ? &plan.plays[play_] : nullptr;
}

void SimulatedPlayer::Press(const std::string& path) { Run("click", {path}); }

void SimulatedPlayer::Leave(const char* why) {
  if (leaving_) return;
  // Set before quitting, so that the frames still to come do nothing and the reason is logged
  // once.
  leaving_ = true;
  eng::Log::Info(std::string("player: leaves the game (") + why + ")");
  Run("quit", {});
}

void SimulatedPlayer::Update() {
  if (leaving_) return;
  const double now = eng::Time::UnscaledTimeSeconds();
  // Adverts and prompts lie over the screens: the player deals with them first.
  const bool advert = HandleAdvert(now);
  // Called even while an advert shows, so popups keep their opening times and sightings up to
  // date. Joining the two calls with || would skip this one.
  const bool popup = HandlePopups(now);
  if (advert || popup) {
    // Renewed in each frame with an overlay, so it ends up holding the last such frame.
    calmSince_ = now;
    return;
  }
  ActOnScene(now);
}

bool SimulatedPlayer::HandleAdvert(double now) {
  std::optional<eng::AdOverlay> shown = eng::Services::Get().Ads().Showing();
  if (!shown) {
    advertOpen_ = false;
    return false;
  }
  // True in the first frame of an advert, so one advert gives one sighting however many frames it
  // lasts.
  if (!advertOpen_) {
    advertOpen_ = true;
    advertOpenedAt_ = now;
    advertIsRewarded_ = shown->format == eng::AdFormat::RewardedVideo;
    // InterstitialSource strips the " interstitial" ending to get the network's name back.
    eng::Log::Info("player: sees " + shown->network + (advertIsRewarded_ ? " rewarded video" : " interstitial"));
  }
  eng::AdSimulator& ads = eng::Services::Get().Ads();
  if (advertIsRewarded_) {
    // Watched to its end: the reward first, then the close.
    if (now - advertOpenedAt_ >= eng::AdSimulator::kRewardedVideoSeconds) ads.Finish();
  } else if (now - advertOpenedAt_ >= CurrentPlan().advertSeconds) {
    ads.Close();
  }
  return true;
}

bool SimulatedPlayer::HandlePopups(double now) {
  const Plan& plan = CurrentPlan();
  bool any = false;
  for (const PopupKind& kind : kPopups) {
    // The first lookup creates a closed entry, so no setup is needed.
    Popup& p = popups_[kind.object];
    if (!IsShown(kind.object, true)) {
      // Forgetting the popup once it is hidden lets its next appearance be logged and timed
      // afresh.
      p = Popup{};
      continue;
    }
    any = true;
    if (!p.open) {
      p.open = true;
      p.openedAt = now;
      eng::Log::Info(std::string("player: sees ") + kind.seen);
    }
    const double wait = kind.wait == Wait::Advert ? plan.advertSeconds
                        : kind.wait == Wait::Prompt ? plan.promptSeconds
                                                    : plan.thinkSeconds;
    // A popup still closing (scaling out) is not pressed twice; one that stays is pressed again.
    if (kind.first && !p.firstPressed && now - p.openedAt >= wait) {
      // Marked before the press, so the first control is pressed once per appearance.
      p.firstPressed = true;
      Press(kind.first);
      continue;
    }
    // Leaves half a second between the two presses. With promptSeconds at 2, the star is pressed
    // at 2 and the close from 2.5.
    const double closeAt = wait + (kind.first ? 0.5 : 0);
    // A negative pressedAt means the close was not pressed yet. After that it is pressed again at
    // intervals of at least 3 seconds while the popup stays.
    if (now - p.openedAt >= closeAt && (p.pressedAt < 0 || now - p.pressedAt >= 3)) {
      p.pressedAt = now;
      Press(kind.close);
    }
  }
  return any;
}

void SimulatedPlayer::ActOnScene(double now) {
  const std::string scene = eng::SceneManager::ActiveSceneName();
  // Scenes are told apart by name. A new name resets the marks that hold for one visit; play_ and
  // videoTried_ belong to the play and survive.
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now;
    pressedHere_ = false;
    reversing_ = false;
    preFailPressed_ = false;
    if (IsLevelScene(scene)) {
      // Clears the reverse drive and the switched-off autopilot that a planned fall may have left
      // from an earlier level.
      Run("drive", {"0", "0"});
      Run("autopilot", {"on"});
    }
  }
  const Plan& plan = CurrentPlan();
  // Both waits must be over: a player long in the scene still pauses after closing an advert, and
  // a new scene gets its own pause.
  const bool thought = now - sceneSince_ >= plan.thinkSeconds && now - calmSince_ >= plan.thinkSeconds;
  if (IsLevelScene(scene)) return OnLevel(now);
  if (scene == "LevelComplete" || scene == "LevelFail") return OnOutcome(now, scene == "LevelComplete");
  // A press that led nowhere (a button not ready yet) is tried again.
  if (pressedHere_ && now - pressedAt_ > 5) pressedHere_ = false;
  if (!thought || pressedHere_) return;
  const Play* play = CurrentPlay();
  if (scene == "MenuScene") {
    if (!play) return Leave("no level left to play");
    Press("Canvas/MenuPage/PlayBtn");
    pressedHere_ = true;
    pressedAt_ = now;
  } else if (scene == "CarSelection") {
    Press("Canvas/SelectBtn");
    pressedHere_ = true;
    pressedAt_ = now;
  } else if (scene == "LevelSelection") {
    if (!play) return Leave("no level left to play");
    if (play->video && !videoTried_) {
      // Stays set until the play is finished, so the video button is pressed at most once per
      // play, even if no video comes.
      videoTried_ = true;
      Press("Canvas/VideoBtn");
      sceneSince_ = now;  // think again once the video is over
      return;
    }
    // Saved progress picks the button, held to 1 to 10: a stored 0 presses Level1 and a stored 12
    // presses Level10.
    const int progress = eng::Settings::GetInt(GameEnums::isLevelUnlocked);
    Press("Canvas/Grid/Level" + std::to_string(std::clamp(progress, 1, 10)));
    pressedHere_ = true;
    pressedAt_ = now;
  }
}

void SimulatedPlayer::OnLevel(double now) {
  const Play* play = CurrentPlay();
  const Plan& plan = CurrentPlan();
  // Ends a stuck session instead of waiting for the run's own time limit.
  if (now - sceneSince_ > kGiveUpSeconds) return Leave("the level did not end");
  // The fall is made by driving backwards with the autopilot off. reversing_ keeps the commands
  // from being sent again in later frames.
  if (play && play->fall && !reversing_ && now - sceneSince_ >= play->fallAfterSeconds) {
    reversing_ = true;
    Run("autopilot", {"off"});
    Run("drive", {"-1", "0"});
  }
  // A fall after a save point: the player takes the way out rather than the reset.
  if (IsShown("UI/PreFailPage", false)) {
    // One press per showing of the page. The flag is cleared when the page goes, so a second fall
    // is answered as well.
    if (!preFailPressed_ && now - calmSince_ >= plan.thinkSeconds) {
      preFailPressed_ = true;
      Press("UI/PreFailPage/ExitBtn");
    }
  } else {
    preFailPressed_ = false;
  }
}

void SimulatedPlayer::OnOutcome(double now, bool completed) {
  const Play* play = CurrentPlay();
  const Plan& plan = CurrentPlan();
  // pressedHere_ guards play_: without it the same outcome screen would use up several plays. With
  // no play left the player leaves without waiting.
  if (pressedHere_ || !play) {
    if (!play) Leave("no level left to play");
    return;
  }
  const Outcome outcome = play->outcome;
  // The last screen of a session is looked at for lingerSeconds, the others for thinkSeconds.
  const double wait = outcome == Outcome::End ? plan.lingerSeconds : plan.thinkSeconds;
  if (now - sceneSince_ < wait || now - calmSince_ < plan.thinkSeconds) return;
  pressedHere_ = true;
  // The play is over whichever button follows. The local outcome still describes the finished
  // play.
  ++play_;
  videoTried_ = false;
  if (outcome == Outcome::End) return Leave("the session is over");
  if (outcome == Outcome::Quit) return Leave("quits at the outcome screen");
  // A completed level goes on to the next one, even if the plan says Home; Home or Retry is chosen
  // after a failure.
  if (completed) return Press("Canvas/NextBtn");
  Press(outcome == Outcome::Home ? "Canvas/HomeBtn" : "Canvas/RetryBtn");
}

}  // namespace sim

ENG_REGISTER_COMPONENT_AS(sim::SimulatedPlayer, "SimulatedPlayer", [](eng::ClassBuilder<sim::SimulatedPlayer>&) {})
