/*
 * Holds the single options object, created on first use.
 */
#include "platform/engine/run_options.h"

namespace eng {

RunOptions& RunOptions::Current() {
  static RunOptions options;
  return options;
}

}  // namespace eng
