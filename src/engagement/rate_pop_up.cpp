/*
 * Runs the star prompt from its entrance to its close. Each activation replays the entrance and
 * darkens the stars, while Start fills in the description and hides both buttons only once. A star
 * press then picks which button shows. RateYes and RateClose both end in the animated close, which
 * schedules CloseMe.
 */
#include "engagement/rate_pop_up.h"

#include <algorithm>
#include <cstddef>

#include "adkit/ad_script.h"
#include "engagement/popup_pattern.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/ui/text.h"
#include "remoteconfig/vorlix_xml_reader.h"

void RatePopUp::OnEnable() {
  TweenIn();
  for (const auto& star : stars) eng::SetActive(star, false);
}

void RatePopUp::Start() {
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  // Without a reader or a text object the description keeps the wording it already has.
  if (eng::Text* text = rateDescription.Get(); text && reader)
    text->text = reader->RateDescriptionText + " ";
  eng::SetActive(tapToContinueBtn, false);
  eng::SetActive(rateBtn, false);
}

void RatePopUp::OnDisable() {
  eng::Log::Info("rate pop up closed");
  popup_pattern::ResetPanel(popup);
}

void RatePopUp::TweenIn() { popup_pattern::ShowIn(Bg, popup); }

void RatePopUp::StarClicked(int _index) {
  eng::Log::Error(eng::Str(_index));
  // The two ranges exclude each other, so changing the rating swaps the buttons: 3 shows
  // tapToContinueBtn, a later 4 hides it and shows rateBtn.
  if (_index <= 3) {
    eng::SetActive(rateBtn, false);
    eng::SetActive(tapToContinueBtn, true);
  }
  if (_index >= 4) {
    eng::Log::Error("rate clicked__i 3333333333: ");
    eng::SetActive(tapToContinueBtn, false);
    eng::SetActive(rateBtn, true);
  }
  // Lights stars 1 to n and never hides one; a number past the list lights what there is.
  const size_t lit = std::min(stars.size(), static_cast<size_t>(std::max(_index, 0)));
  for (size_t i = 0; i < lit; ++i) eng::SetActive(stars[i], true);
}

void RatePopUp::RateYes() {
  // A missing kit only skips the store page; the prompt still closes.
  if (AdScript* kit = AdScript::_instance.Get()) kit->RateApp();
  RateClose();
}

void RatePopUp::RateClose() { popup_pattern::CloseAnimated(*this, popup); }

// Switching the object off leads to OnDisable, which restores the panel scale that the close
// shrank to zero.
void RatePopUp::CloseMe() { gameObject().SetActive(false); }

// CloseMe has to stay bound under this name, because the animated close schedules it by name.
ENG_REGISTER_COMPONENT(RatePopUp, [](eng::ClassBuilder<RatePopUp>& c) {
  c.Field("Bg", &RatePopUp::Bg)
      .Field("popup", &RatePopUp::popup)
      .Field("rateDescription", &RatePopUp::rateDescription)
      .Field("stars", &RatePopUp::stars)
      .Field("tapToContinueBtn", &RatePopUp::tapToContinueBtn)
      .Field("rateBtn", &RatePopUp::rateBtn)
      .Method("TweenIn", &RatePopUp::TweenIn)
      .Method("StarClicked", &RatePopUp::StarClicked)
      .Method("RateYes", &RatePopUp::RateYes)
      .Method("RateClose", &RatePopUp::RateClose)
      .Method("CloseMe", &RatePopUp::CloseMe);
})
