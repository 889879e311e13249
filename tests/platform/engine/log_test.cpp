/*
 * Checks that a logged text cannot break out of its own line: control characters, Unicode line
 * separators and malformed UTF-8 come out as visible escapes, while ordinary text, accents and
 * emoji pass unchanged. One test feeds the escaping function directly, the other follows an entry
 * through the log file and the in-memory capture.
 */
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/utf8.h"

namespace {

TEST(LogTest, ControlsSeparatorsAndBrokenUtf8InATextAreEscaped) {
  // Both sides are std::string so that a zero byte can stand inside a case. Some literals are
  // split because a hex escape would swallow a following hex digit, such as the e of "esc" after
  // \x07.
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain text, \\ and \"quotes\"", "plain text, \\ and \"quotes\""},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"bell\x07" "esc\x1B[31m", "bell\\x07esc\\x1B[31m"},
      {"del\x7F", "del\\x7F"},
      {"nel\xC2\x85" "x", "nel\\u0085x"},          // C1 as UTF-8
      {"csi\xC2\x9B" "x", "csi\\u009Bx"},
      {"ls\xE2\x80\xA8" "ps\xE2\x80\xA9", "ls\\u2028ps\\u2029"},
      {"lone\x85", "lone\\x85"},                    // a C1 byte that is no UTF-8
      {"cut\xE2\x80", "cut\\xE2\\x80"},
      {"overlong\xC0\x8A", "overlong\\xC0\\x8A"},   // a newline in disguise
      {"surrogate\xED\xA0\x80", "surrogate\\xED\\xA0\\x80"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97"},
  };
  for (auto& c : cases) EXPECT_EQ(eng::EscapeControls(c.in), c.out) << c.in;
}

TEST(LogTest, AForgedLineInAValueStaysInsideItsOwnEntry) {
  std::string path = (std::filesystem::temp_directory_path() / "skyway-log-test.log").string();
  eng::Log::SetStderr(false);
  ASSERT_TRUE(eng::Log::OpenFile(path));
  eng::LogCapture capture;
  eng::Log::Info("id 1\n[t=1.000] [info] Level progress 2 after level 1\xE2\x80\xA8[t=2.000] [info] x");
  eng::Log::CloseFile();
  eng::Log::SetStderr(true);
  // A raw newline in the message would show up here as a second line.
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[t=0.000] [info] id 1\\n[t=1.000] [info] Level progress 2 after level 1\\u2028[t=2.000] [info] x");
  ASSERT_EQ(capture.Entries().size(), 1u);
  // The prefix "[t=0.000] [info] " is 17 characters long; the captured entry holds the escaped
  // message without it.
  EXPECT_EQ(capture.Entries()[0].text, lines[0].substr(17));
}

}  // namespace
