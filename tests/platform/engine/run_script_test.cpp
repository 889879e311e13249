/*
 * Checks the timed command scripts in two stages. The parameterized test feeds whole scripts to
 * Parse and looks for the expected error, without running anything. The final test runs a valid
 * script on virtual time, calling RunDue each frame with the unscaled time.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/run_script.h"

using namespace enginetest;

namespace {

struct ScriptCase {
  const char* text;
  const char* error;  // "" when the script is fine
};

class RunScriptParseTest : public EngineTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(RunScriptParseTest, ChecksEveryLineBeforeAnythingRuns) {
  eng::RunScript s;
  std::string error;
  bool ok = s.Parse(GetParam().text, error);
  if (*GetParam().error == 0) {
    EXPECT_TRUE(ok) << error;
  } else {
    EXPECT_FALSE(ok);
    // A substring match, so a case may give only the part of the message it cares about.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  }
}

// Method names are checked against the registered class: "Spy.Ping" parses although no Spy object
// exists here.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunScriptParseTest,
    ::testing::Values(ScriptCase{"# only a comment\n\n1.5 call Spy.Ping\n2 quit # bye\n", ""},
                      ScriptCase{"1 pause\nsoon quit\n", "line 2: bad time 'soon'"},
                      ScriptCase{"1 pause\n2 fly away\n", "line 2: unknown command 'fly'"},
                      ScriptCase{"1 call Spy.Nope\n", "line 1: 'Spy' has no method 'Nope'"},
                      ScriptCase{"1 call Ghost.Ping\n", "unknown component class 'Ghost'"},
                      ScriptCase{"1 key banana\n", "line 1: unknown key 'banana'"},
                      ScriptCase{"-1 quit\n", "line 1: bad time"},
                      ScriptCase{"2 pause\n1 resume\n", "line 2: times must not go backwards"},
                      ScriptCase{"1 quit now\n", "line 1: 'quit' takes 0 arguments"}));

TEST_F(EngineTest, ScriptLinesRunAtTheFirstFrameAtOrAfterTheirTime) {
  auto* spy = GameObject::Create("S")->AddComponent<Spy>();
  eng::RunScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("0.5 call Spy.Ping\n1 key back\n2 quit\n", error)) << error;
  bool backSeen = false;
  engine.RunVirtual(10, [&] {
    // RunDue is called on every frame, yet the 0.5 s line must run once, as the call count below
    // shows.
    s.RunDue(engine.GetTime().UnscaledTime());
    // The result is collected over the frames, because the key press is not expected to last until
    // the run ends.
    backSeen = backSeen || engine.GetInput().WentDown(eng::Key::Back);
  });
  EXPECT_EQ(spy->calls, 1);
  EXPECT_TRUE(backSeen);
  EXPECT_NEAR(engine.GetTime().UnscaledTime(), 2.0, 1.0 / 60 + 1e-6) << "quit ends the run";
}

}  // namespace
