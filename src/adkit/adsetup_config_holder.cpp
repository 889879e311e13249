/*
 * On waking, looks up the configuration reader on its own object and stops that reader's download
 * routine by name; with no reader there it only logs a warning.
 */
#include "adkit/adsetup_config_holder.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "remoteconfig/vorlix_xml_reader.h"

void AdsetupConfigHolder::Awake() {
  VorlixXMLReader* reader = gameObject().GetComponent<VorlixXMLReader>();
  if (!reader) {
    eng::Log::Warning("AdsetupConfigHolder: no configuration reader on this object");
    return;
  }
  reader->StopRoutine("DownloadXmlFromServer");
  eng::Log::Info("test pages: the configuration reader keeps its scene values");
}

// Registered with no fields or methods, so there is nothing to set on it.
ENG_REGISTER_COMPONENT(AdsetupConfigHolder, [](eng::ClassBuilder<AdsetupConfigHolder>&) {})
