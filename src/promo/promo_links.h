#pragma once
// Small pieces the cross-promotion screens share: the active scene's name for event
// names, and the configuration reader's values read at click time.

#include <string>

#include "remoteconfig/vorlix_xml_reader.h"

namespace promo {

/// The reader of this run, or nullptr (with a warning naming `what`) before it exists.
VorlixXMLReader* Reader(const char* what);
/// Opens a configured link through the safe opener; an empty link is passed on as it is.
void OpenLink(const std::string& link);

}  // namespace promo
