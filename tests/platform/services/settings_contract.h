#pragma once
// What every settings store must do, run against each implementation.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/log.h"
#include "platform/services/settings_store.h"

struct StoreMaker {
  const char* name;
  std::function<std::unique_ptr<eng::SettingsStore>()> make;
};

class SettingsContract : public ::testing::TestWithParam<StoreMaker> {
 protected:
  SettingsContract() { eng::Log::SetStderr(false); }
  ~SettingsContract() override { eng::Log::SetStderr(true); }
  eng::LogCapture log;
};
