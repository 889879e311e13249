/*
 * Shows the share prompt with the shared popup functions. ShareYes switches the object off
 * directly, while ShareClose plays the scale-out and gets to CloseMe through the scheduled call.
 * Both paths end in OnDisable, which restores the panel for the next activation.
 */
#include "engagement/share_pop_up.h"

#include "adkit/ad_script.h"
#include "engagement/popup_pattern.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/ui/text.h"
#include "remoteconfig/vorlix_xml_reader.h"

void SharePopUp::OnEnable() { TweenIn(); }

void SharePopUp::Start() {
  // The label keeps its present text when no reader exists.
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  if (eng::Text* text = shareDescription.Get(); text && reader)
    text->text = reader->ShareDescriptionText + " ";
}

void SharePopUp::OnDisable() {
  eng::Log::Info("share pop up closed");
  popup_pattern::ResetPanel(popup);
}

void SharePopUp::TweenIn() { popup_pattern::ShowIn(Bg, popup); }

void SharePopUp::ShareYes() {
  if (AdScript* kit = AdScript::_instance.Get()) kit->Share();
  // Closes whether or not a kit was there to share.
  CloseMe();
}

void SharePopUp::ShareClose() { popup_pattern::CloseAnimated(*this, popup); }

void SharePopUp::CloseMe() { gameObject().SetActive(false); }

ENG_REGISTER_COMPONENT(SharePopUp, [](eng::ClassBuilder<SharePopUp>& c) {
  c.Field("Bg", &SharePopUp::Bg)
      .Field("popup", &SharePopUp::popup)
      .Field("shareDescription", &SharePopUp::shareDescription)
      .Method("TweenIn", &SharePopUp::TweenIn)
      .Method("ShareYes", &SharePopUp::ShareYes)
      .Method("ShareClose", &SharePopUp::ShareClose)
      .Method("CloseMe", &SharePopUp::CloseMe);
})
