/*
 * Holds the one journal that all spies write their hook calls to, and registers the spy with its
 * fields and methods under the name "Spy".
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"


namespace enginetest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

}  // namespace enginetest

ENG_REGISTER_COMPONENT_AS(enginetest::Spy, "Spy", [](eng::ClassBuilder<enginetest::Spy>& c) {
  c.Field("label", &enginetest::Spy::label)
      .Field("other", &enginetest::Spy::other)
      .Method("Ping", &enginetest::Spy::Ping)
      .Method("Pong", &enginetest::Spy::Pong);
})
