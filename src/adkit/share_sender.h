#pragma once
// Where the kit's Share action hands its request. The kit cannot know the share
// component itself (that sits above it, with the prompts); the component installs itself.

#include "platform/engine/object.h"

class ShareSender {
 public:
  /// The sender of the run; reads null before one exists and once its object is gone.
  static inline eng::Ref<ShareSender> current;

  /// Hands the share request to the system; false when nothing left.
  virtual bool SendShare() = 0;

 protected:
  ~ShareSender() = default;
};
