#pragma once
// The loading page's bar: it follows the configuration reader from the start of its
// download through the parse step to the hand-off to the menu 5 s later. The download
// service reports no byte counts, so the download's share of the bar eases towards its
// end until the document has arrived, then the bar fills with the hand-off wait.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class LoadingProgressBar : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> fill;  ///< stretched from the left; its right anchor is the progress
  eng::Ref<eng::Text> label;          ///< optional line under the bar
  float downloadShare = 0.6f;         ///< part of the bar that stands for the download

  void OnEnable() override;
  void Update() override;
  /// 0..1 as last shown.
  float Progress() const { return progress_; }

 private:
  void Show(float progress, const char* what);
  float progress_ = 0;
  double downloadSeconds_ = 0;
};
