/*
 * Hides the save-point text on waking, if one is set, then publishes the handler through the
 * static instance.
 */
#include "gameplay/ui_handler.h"

#include "platform/engine/registry.h"

void UIHandler::Awake() {
  if (savepointTxt) savepointTxt->SetActive(false);
  instance = this;
}

ENG_REGISTER_COMPONENT(UIHandler, [](eng::ClassBuilder<UIHandler>& c) {
  c.Field("regeneratingObj", &UIHandler::regeneratingObj)
      .Field("preLevelFailPage", &UIHandler::preLevelFailPage)
      .Field("savepointTxt", &UIHandler::savepointTxt);
})
