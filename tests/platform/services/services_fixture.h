#pragma once
// A fresh engine per test, with the log kept off stderr and recorded.

#include <gtest/gtest.h>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/run_options.h"

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() { eng::Log::SetStderr(false); }
  ~ServicesTest() override { eng::Log::SetStderr(true); }
  void SetUp() override {
    eng::App::ClearSettings();
    eng::RunOptions::Current() = eng::RunOptions{};
  }
  eng::Engine engine;
  eng::LogCapture log;
};
