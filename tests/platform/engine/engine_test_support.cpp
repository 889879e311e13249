/*
 * Implements the shared journal and the temporary folder, and registers the spy so scene files and
 * method calls can reach it by name.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"

#include <random>

namespace enginetest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

TempDir::TempDir() {
  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() / ("skyway-test-" + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  auto p = dir_ / name;
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(p) << text;
  return p.string();
}

}  // namespace enginetest

ENG_REGISTER_COMPONENT_AS(enginetest::Spy, "Spy", [](eng::ClassBuilder<enginetest::Spy>& c) {
  c.Field("label", &enginetest::Spy::label)
      .Field("other", &enginetest::Spy::other)
      .Method("Ping", &enginetest::Spy::Ping)
      .Method("Pong", &enginetest::Spy::Pong);
})
