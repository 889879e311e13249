#pragma once
// The desktop clipboard. The services have no window library: the render layer installs a
// hook that puts text on the real clipboard; without one the text is only kept here.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Clipboard {
 public:
  using Hook = std::function<void(const std::string& text)>;
  /// Process-wide; an empty hook removes it.
  static void SetHook(Hook hook);
  static void SetText(std::string_view text);
  /// The last text set in this process.
  static const std::string& Text();
};

}  // namespace eng
