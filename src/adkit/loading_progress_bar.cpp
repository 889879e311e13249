/*
 * Each update turns the reader's state into one fraction: zero without a reader, a time-based
 * estimate until the parse step is done, then the hand-off wait. Show clamps that fraction and
 * writes it to the bar and the label, either of which may be unset.
 */
#include "adkit/loading_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "remoteconfig/vorlix_xml_reader.h"

void LoadingProgressBar::OnEnable() {
  // Only the download clock restarts; progress_ is kept, so a bar enabled again does not fall
  // back.
  downloadSeconds_ = 0;
  Update();
}

void LoadingProgressBar::Update() {
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  if (!reader) {
    Show(0, "Starting");
    return;
  }
  if (!reader->IsParseStepDone()) {
    // Unscaled: the download goes on while the exit page holds the game's time.
    downloadSeconds_ += eng::Time::UnscaledDeltaTime();
    // With a share of 0.6, two seconds give 1 - e^-1 = 0.632 and a bar at 0.6 * 0.95 * 0.632 =
    // 0.36. The 0.95 holds the estimate at or below 0.57 until parsing is done.
    float eased = 1.0f - static_cast<float>(std::exp(-downloadSeconds_ / 2.0));
    Show(downloadShare * 0.95f * eased, "Loading configuration");
    return;
  }
  // At 2.5 seconds wait is 0.5, so a share of 0.6 gives 0.6 + 0.4 * 0.5 = 0.8.
  float wait = std::clamp(reader->SecondsSinceParseStep() / 5.0f, 0.0f, 1.0f);
  Show(downloadShare + (1.0f - downloadShare) * wait, "Starting");
}

void LoadingProgressBar::Show(float progress, const char* what) {
  // Never runs backwards: the eased download estimate may overtake a quick parse.
  progress_ = std::max(progress_, std::clamp(progress, 0.0f, 1.0f));
  if (eng::RectTransform* rect = fill.Get()) {
    rect->anchorMin.x = 0;
    rect->anchorMax.x = progress_;
  }
  if (eng::Text* text = label.Get())
    text->text = eng::Str(what, "... ", static_cast<int>(std::lround(progress_ * 100)), "%");
}

ENG_REGISTER_COMPONENT(LoadingProgressBar, [](eng::ClassBuilder<LoadingProgressBar>& c) {
  c.Field("fill", &LoadingProgressBar::fill)
      .Field("label", &LoadingProgressBar::label)
      .Field("downloadShare", &LoadingProgressBar::downloadShare);
})
