#pragma once
// Sends the Android share request with the game's name and store link.

#include <string>

#include "adkit/share_sender.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class ShareApp : public eng::Component, public ShareSender {
 public:
  /// The last created one; the kit's Share action reaches it only here.
  static inline eng::Ref<ShareApp> _instance;

  void Awake() override;
  /// Hands the share request to the system; false (and an error line) when the bridge
  /// refused it, so the caller does not record a share that never left.
  bool shareMe();
  bool SendShare() override { return shareMe(); }

  /// The share text for a game name and link.
  static std::string ShareText(const std::string& gameName, const std::string& gameLink);
};
